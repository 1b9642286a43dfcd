#include "driver/screen_region.h"

#include "driver/graphics_state.h"

SavedRegion::SavedRegion(int16_t left, int16_t top, int16_t right, int16_t bottom,
                         int16_t allocateNow) {
  rect.SetLeft(left);
  rect.SetTop(top);
  rect.SetRight(right);
  rect.SetBottom(bottom);
  if (allocateNow != 0) {
    graphicsState.driver.allocImage(this);
  } else {
    image = nullptr;
  }
}

// The result of allocImage is not tested: on a full heap image stays null, getImage then
// touches nothing and Restore does nothing, so the window still works but is not undone.
void SavedRegion::Save() {
  graphicsState.driver.allocImage(this);
  graphicsState.driver.getImage(this);
}

void SavedRegion::Restore() {
  if (image == nullptr) return;
  graphicsState.driver.putImage(this);
  graphicsState.driver.freeImage(this);
}
