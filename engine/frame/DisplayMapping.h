#pragma once
// The virtual 2D canvas shown letterboxed in the window: virtual resolution, display aspect,
// device size, scissor and the clear and border colours.
namespace orbix {

void SetVirtualResolution(int width, int height);
void SetDisplayAspect(float aspect);
// 0 for either size re-reads the window's client size.
void UpdateDeviceSize(int width, int height);
// Virtual units; all zero turns the scissor off.
void SetScissor(float x1, float y1, float x2, float y2);
void SetClearColor(int red, int green, int blue);
void SetBorderColor(int red, int green, int blue);

// Recomputes bars, offsets, the scissor, the viewport and the 2D projection from the virtual
// resolution, the display aspect and the surface size.
void RecomputeDisplayMapping();
// Stores the 2D projection of the current display state: the canvas plus its bars, y down.
void Store2DProjection(bool clipYDown);

}  // namespace orbix
