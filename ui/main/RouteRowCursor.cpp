// Destination row of a keyboard drag; see RouteRowCursor.h.
#include "ui/main/RouteRowCursor.h"

void RouteRowCursor::Begin(int rows)
{
    rows_ = rows;
    row_ = rows > 0 ? 0 : -1;
}

void RouteRowCursor::Move(bool down)
{
    if (!IsActive()) return;
    if (down && row_ + 1 < rows_) ++row_;
    else if (!down && row_ > 0) --row_;
}

void RouteRowCursor::End()
{
    row_ = -1;
    rows_ = 0;
}
