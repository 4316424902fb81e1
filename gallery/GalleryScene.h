// What the gallery shows: a scene draws itself into the current rendering context. Each view mode
// lives in its own file and registers the command-line option that picks it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// How far the viewer has turned the view by dragging with the mouse, in degrees.
struct ViewTurn {
  float pitch = -60;  // about the screen's horizontal axis
  float yaw = -30;    // about the model's Z axis
};

class GalleryScene {
 public:
  virtual ~GalleryScene() = default;
  // Shown in the window's title bar.
  virtual std::string Name() const = 0;
  // Draws one frame into the whole viewport of width x height pixels (the back buffer; the window
  // swaps it). The scene sets its own viewport, projection, clear colour and light switches.
  virtual void Draw(int width, int height, const ViewTurn& turn) = 0;
  // A key pressed over the window (FLTK key code); true when the scene used it and wants a redraw.
  virtual bool Key(int /*key*/) { return false; }
  // One line per key the scene answers to, for --help.
  virtual std::vector<std::string> KeyHelp() const { return {}; }
};

// A command-line option that picks a scene: `option` alone or `option ARGUMENT`.
struct SceneMode {
  std::string option;    // e.g. "--wrl"
  std::string argument;  // e.g. "FILE"; empty when the option takes none
  std::string help;      // one line for --help
  // Makes the scene; throws std::runtime_error with a message naming the file when it cannot.
  std::function<std::unique_ptr<GalleryScene>(const std::string& argument)> make;
};

// Every mode registered so far, in registration order.
const std::vector<SceneMode>& SceneModes();

// Registers a mode from its scene's own file: `const RegisterSceneMode kWrlMode{{"--wrl", ...}};`
struct RegisterSceneMode {
  explicit RegisterSceneMode(SceneMode mode);
};

// The scene shown when no mode option is given: the machine-part catalogue.
std::unique_ptr<GalleryScene> MakeCatalogueScene();
