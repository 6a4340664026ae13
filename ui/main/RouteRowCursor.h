// The destination row that a source end point carried by keyboard points at:
// off until a pick-up, then a row index moved by Up and Down within the rows
// of the graph, never past the first or the last.
#pragma once

class RouteRowCursor {
public:
    bool IsActive() const { return row_ >= 0; }
    int Row() const { return row_; }
    void Begin(int rows);
    // Down is towards higher rows.
    void Move(bool down);
    void End();

private:
    int row_ = -1;
    int rows_ = 0;
};
