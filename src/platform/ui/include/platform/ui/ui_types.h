// Registers the UI components (Canvas, UiRect, UiText, UiImage, UiButton) with the type
// registry. The app calls it once, with the other areas' registrations, before data loads.
#pragma once

namespace rf {

void registerUiTypes();

}  // namespace rf
