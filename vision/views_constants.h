#pragma once
// Flags of views: state, options, grow and drag modes, window flags, phases, select modes,
// and the fixed attributes.
#include <cstdint>

namespace wex {

// TView::State.
inline constexpr uint16_t sfVisible = 0x001;
inline constexpr uint16_t sfCursorVis = 0x002;
inline constexpr uint16_t sfCursorIns = 0x004;  // block cursor (overwrite mode)
inline constexpr uint16_t sfShadow = 0x008;
inline constexpr uint16_t sfActive = 0x010;
inline constexpr uint16_t sfSelected = 0x020;
inline constexpr uint16_t sfFocused = 0x040;
inline constexpr uint16_t sfDragging = 0x080;
inline constexpr uint16_t sfDisabled = 0x100;
inline constexpr uint16_t sfModal = 0x200;
inline constexpr uint16_t sfDefault = 0x400;
inline constexpr uint16_t sfExposed = 0x800;

// TView::Options.
inline constexpr uint16_t ofSelectable = 0x001;
inline constexpr uint16_t ofTopSelect = 0x002;
inline constexpr uint16_t ofFirstClick = 0x004;
inline constexpr uint16_t ofFramed = 0x008;
inline constexpr uint16_t ofPreProcess = 0x010;
inline constexpr uint16_t ofPostProcess = 0x020;
inline constexpr uint16_t ofBuffered = 0x040;
inline constexpr uint16_t ofTileable = 0x080;
inline constexpr uint16_t ofCenterX = 0x100;
inline constexpr uint16_t ofCenterY = 0x200;
inline constexpr uint16_t ofCentered = 0x300;
inline constexpr uint16_t ofValidate = 0x400;

// TView::GrowMode.
inline constexpr uint8_t gfGrowLoX = 0x01;
inline constexpr uint8_t gfGrowLoY = 0x02;
inline constexpr uint8_t gfGrowHiX = 0x04;
inline constexpr uint8_t gfGrowHiY = 0x08;
inline constexpr uint8_t gfGrowAll = 0x0F;
inline constexpr uint8_t gfGrowRel = 0x10;

// TView::DragMode.
inline constexpr uint8_t dmDragMove = 0x01;
inline constexpr uint8_t dmDragGrow = 0x02;
inline constexpr uint8_t dmLimitLoX = 0x10;
inline constexpr uint8_t dmLimitLoY = 0x20;
inline constexpr uint8_t dmLimitHiX = 0x40;
inline constexpr uint8_t dmLimitHiY = 0x80;
inline constexpr uint8_t dmLimitAll = 0xF0;

// TWindow::Flags.
inline constexpr uint8_t wfMove = 0x01;
inline constexpr uint8_t wfGrow = 0x02;
inline constexpr uint8_t wfClose = 0x04;
inline constexpr uint8_t wfZoom = 0x08;
// TWindow::Number for a window without a number.
inline constexpr int wnNoNumber = 0;
// TWindow::Palette.
inline constexpr int wpBlueWindow = 0;
inline constexpr int wpCyanWindow = 1;
inline constexpr int wpGrayWindow = 2;

// TGroup::Phase while an event is dispatched.
enum TPhase : int { phFocused = 0, phPreProcess = 1, phPostProcess = 2 };
// How TGroup::SetCurrent treats the old and the new current view.
enum TSelectMode : int { normalSelect = 0, enterSelect = 1, leaveSelect = 2 };

// Attributes that do not come from a palette.
inline constexpr uint8_t ShadowAttr = 0x08;
inline constexpr uint8_t ErrorAttr = 0xCF;  // a colour index outside the palettes

}  // namespace wex
