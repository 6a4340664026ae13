// Paint manager: the state a top-level skin brings, staged and swapped as a whole.
#include "toolkit/core/CPaintManagerUI.h"

#include <utility>

#include "toolkit/core/CControlUI.h"
#include "toolkit/render/CImageCache.h"
#include "toolkit/render/CScaledImages.h"

CPaintManagerUI::TSkinState::TSkinState() = default;
CPaintManagerUI::TSkinState::~TSkinState() = default;
CPaintManagerUI::TSkinState::TSkinState(TSkinState&&) noexcept = default;
CPaintManagerUI::TSkinState& CPaintManagerUI::TSkinState::operator=(TSkinState&&) noexcept = default;

CPaintManagerUI::TSkinState CPaintManagerUI::NewSkinState() const
{
    TSkinState state;
    state.images = std::make_unique<CImageCache>();
    state.scaledImages = std::make_unique<CScaledImages>(*state.images);
    state.scaledImages->SetScale(m_scale);
    state.scale = m_scale;
    state.initSize = m_initSize;
    state.sizeBox = m_sizeBox;
    state.caption = m_caption;
    state.roundCorner = m_roundCorner;
    state.minInfo = m_minInfo;
    state.maxInfo = m_maxInfo;
    state.defaultFontColor = m_defaultFontColor;
    state.defaultDisabledColor = m_defaultDisabledColor;
    state.debugOutline = m_debugOutline;
    return state;
}

void CPaintManagerUI::SwapSkinState(TSkinState& state)
{
    std::swap(m_fonts, state.fonts);
    std::swap(m_defaultFontIndex, state.defaultFontIndex);
    std::swap(m_defaultAttributes, state.defaultAttributes);
    std::swap(m_images, state.images);
    std::swap(m_scaledImages, state.scaledImages);
    const bool rescaled = !(m_scale == state.scale);
    std::swap(m_scale, state.scale);
    if (rescaled) MakeSystemFont();
    std::swap(m_initSize, state.initSize);
    std::swap(m_sizeBox, state.sizeBox);
    std::swap(m_caption, state.caption);
    std::swap(m_roundCorner, state.roundCorner);
    std::swap(m_minInfo, state.minInfo);
    std::swap(m_maxInfo, state.maxInfo);
    std::swap(m_defaultFontColor, state.defaultFontColor);
    std::swap(m_defaultDisabledColor, state.defaultDisabledColor);
    std::swap(m_debugOutline, state.debugOutline);
    if (rescaled && m_root != nullptr) m_root->NeedUpdate();
    Invalidate();
}
