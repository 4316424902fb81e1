// The list box on an FLTK browser.
#include "platform/forms/ListBox.h"

#include <FL/Fl_Browser.H>

#include <stdexcept>
#include <string>

namespace {

// No formatting characters: a line shows as it is.
class ListBrowser : public Fl_Browser {
 public:
  ListBrowser() : Fl_Browser(0, 0, 1, 1) { format_char(0); }

  // The height of a line in pixels, measured on a line of text.
  int LineHeight() {
    add("Xg");
    const int height = item_height(find_line(size()));
    remove(size());
    return height;
  }
};

class BrowserLines : public TStrings {
 public:
  explicit BrowserLines(Fl_Browser* browser) : browser_(browser) {}
  int Count() const override { return browser_->size(); }
  AnsiString Strings(int index) const override {
    if (index < 0 || index >= browser_->size())
      throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return browser_->text(index + 1);
  }
  void Clear() override { browser_->clear(); }
  void Add(const AnsiString& line) override { browser_->add(line.c_str()); }

 private:
  Fl_Browser* browser_;
};

}  // namespace

TListBox::TListBox(TForm* owner, int left, int top, int width, int height)
    : TControl(owner, new ListBrowser, left, top, width, height),
      items_(std::make_unique<BrowserLines>(static_cast<Fl_Browser*>(widget_))) {}

TListBox::~TListBox() = default;

int TListBox::ItemHeight() const { return static_cast<ListBrowser*>(widget_)->LineHeight(); }

void TListBox::SetItemHeight(int height) {
  // The largest text whose lines fit in `height` pixels.
  auto* browser = static_cast<ListBrowser*>(widget_);
  int size = height;
  browser->textsize(size);
  while (size > 1 && browser->LineHeight() > height) browser->textsize(--size);
}
