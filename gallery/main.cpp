// lumora-gallery: a window that shows what Lumora draws. Without a mode option it shows the
// machine-part catalogue; modes registered by other scene files add their own options.
#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "gallery/GalleryForm.h"
#include "gallery/GalleryScene.h"
#include "platform/forms/Application.h"

namespace {

constexpr int kWidth = 1280, kHeight = 800;

void PrintHelp(const GalleryScene& catalogue) {
  std::printf("usage: lumora-gallery [MODE] [--screenshot FILE.png]\n\n");
  std::printf("  (no mode)                the machine-part catalogue\n");
  for (const SceneMode& mode : SceneModes()) {
    const std::string call = mode.option + (mode.argument.empty() ? "" : " " + mode.argument);
    // Padding to 24 characters lines the help up with the fixed rows around the loop; a longer
    // call pushes its own text right.
    std::printf("  %-24s %s\n", call.c_str(), mode.help.c_str());
  }
  std::printf("  --screenshot FILE.png    draw once, write the picture, quit\n\n");
  std::printf("Drag with the left mouse button to turn the view. Keys of the catalogue:\n");
  for (const std::string& line : catalogue.KeyHelp()) std::printf("  %s\n", line.c_str());
}

// ParseOptions returns this with a scene always set. An empty screenshot path selects the
// interactive window.
struct Options {
  std::unique_ptr<GalleryScene> scene;
  std::string screenshot;
  bool help = false;
};

// Throws std::runtime_error on an unknown option or a missing argument.
Options ParseOptions(int argc, char** argv) {
  Options options;
  // Takes the index by reference and steps it, so the loop does not read the argument as an
  // option: with "--wrl a.wrl", i goes from 1 to 2 here and the loop continues at 3. The next word
  // is taken whatever it looks like, even another option.
  const auto argumentOf = [&](int& i) {
    if (i + 1 >= argc) throw std::runtime_error(std::string(argv[i]) + " needs an argument");
    return std::string(argv[++i]);
  };
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--help" || option == "-h") {
      options.help = true;
    } else if (option == "--screenshot") {
      options.screenshot = argumentOf(i);
    } else {
      const SceneMode* mode = nullptr;
      for (const SceneMode& m : SceneModes())
        if (m.option == option) mode = &m;
      if (!mode) throw std::runtime_error("unknown option " + option + " (see --help)");
      if (options.scene) throw std::runtime_error("one mode at a time: " + option + " comes after another");
      // The scene is made while parsing, before any window or rendering context exists, so its
      // constructor must not call OpenGL. An unreadable mesh file already fails here, even if
      // --help follows.
      options.scene = mode->make(mode->argument.empty() ? std::string() : argumentOf(i));
    }
  }
  if (!options.scene) options.scene = MakeCatalogueScene();
  return options;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    Options options = ParseOptions(argc, argv);
    if (options.help) {
      // A fresh catalogue serves only for its key list, which needs no context, so help works
      // without opening a window.
      PrintHelp(*MakeCatalogueScene());
      return 0;
    }
    if (options.screenshot.empty()) {
      Application->Initialize();
      GalleryForm form(std::move(options.scene), kWidth, kHeight);
      form.Show();
      while (form.Visible()) Fl::wait(1e20);
      return 0;
    }
    // Unattended: no dialogs; whatever goes wrong is said on standard error.
    fl_open_display();
    // Set before the form exists, so the handler is in place for everything the form does.
    Application->OnException = [](const std::string& message) {
      std::fprintf(stderr, "lumora-gallery: %s\n", message.c_str());
    };
    GalleryForm form(std::move(options.scene), kWidth, kHeight);
    form.Screenshot(options.screenshot);
    return 0;
  } catch (const std::exception& e) {
    // Bad options, unreadable files and a failed screenshot all end here with exit status 1, which
    // a calling script can test.
    std::fprintf(stderr, "lumora-gallery: %s\n", e.what());
    return 1;
  }
}
