// The registry of the gallery's view modes, filled by the modes' own files before main runs.
#include "gallery/GalleryScene.h"

#include <utility>

namespace {

// A function-local list, so that registrations from any file find it made, whatever their order.
std::vector<SceneMode>& Modes() {
  static std::vector<SceneMode> modes;
  return modes;
}

}  // namespace

const std::vector<SceneMode>& SceneModes() { return Modes(); }

RegisterSceneMode::RegisterSceneMode(SceneMode mode) { Modes().push_back(std::move(mode)); }
