// What the two rotary knobs have in common: the level taken from the pointer
// on press and drag, wheel steps and "valuechanged", the face image, the
// pointer line and the value text, and the keys of a range control. The knobs differ in their scale, the
// value text's place and the wide knob's arcs, which they supply.
#pragma once

#include "ui/controls/CPointerControlUI.h"
#include "ui/controls/Geometry.h"
#include "ui/controls/KnobGeometry.h"

class ControlText;

class CKnobBaseUI : public CPointerControlUI {
public:
    void SetAttribute(LPCTSTR name, LPCTSTR value) override;
    void PaintStatusImage(HDC hdc) override;
    void GetAccessInfo(int part, TAccessInfoUI& info) override;
    // How the knob's level reads for assistive technology (a gain in dB);
    // nullptr: the level itself.
    using ValueFormat = CStdString (*)(unsigned level);
    void SetValueFormat(ValueFormat format) { m_valueFormat = format; }

    unsigned GetLevel() const { return m_level; }
    // Limited to the top of the range; sends no notification.
    void SetLevel(unsigned level);
    LPCTSTR GetImage() const { return m_image; }
    DWORD GetTextColor() const { return m_textColor; }
    DWORD GetPointerColor() const { return m_pointerColor; }
    int GetPointerSize() const { return m_pointerSize; }
    int GetFont() const { return m_font; }

protected:
    CKnobBaseUI() = default;

    virtual controls::KnobScale Scale() const = 0;
    // Top-left corner of the value text, from the control's top-left corner.
    virtual POINT TextOffset() const = 0;
    virtual bool ShowsText() const { return true; }
    // Drawn after the pointer and before the text.
    virtual void PaintDecoration(ControlText& canvas, const controls::IntRect& rc);

    void OnPress(POINT pt) override;
    void OnPointerMoved(POINT pt, bool inside) override;
    void OnWheel(bool towardsUser) override;
    bool OnKey(WPARAM key) override;

    unsigned m_level = 100;
    CStdString m_image;
    DWORD m_textColor = 0;
    DWORD m_pointerColor = 0;
    int m_pointerSize = 0;
    int m_font = 0;
    ValueFormat m_valueFormat = nullptr;

private:
    void TakeLevelFrom(POINT pt);
    void SendValueChanged();
};
