// The list box on an FLTK browser whose lines are made when they are drawn.
#include "platform/forms/ListBox.h"

#include <FL/Fl_Browser_.H>
#include <FL/fl_draw.H>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// Lines of text, each drawn as it is (no formatting characters), all of one height. An item is the
// line's number plus one, so that no item is null. A disabled list takes no input but is drawn as an
// enabled one: it is a display, and greyed text would say there is nothing to read.
class LineBrowser : public Fl_Browser_ {
 public:
  LineBrowser() : Fl_Browser_(0, 0, 1, 1) {}

  void draw() override {
    const bool inactive = !active();
    // Flips only the flag, where activate() would also send an event. It is put back after
    // drawing, so the list still refuses input.
    if (inactive) set_active();
    Fl_Browser_::draw();
    if (inactive) clear_active();
  }

  // A set made_ decides that lines are made rather than held; own_ is empty meanwhile.
  int Count() const { return made_ ? madeCount_ : static_cast<int>(own_.size()); }
  AnsiString Line(int index) const {
    if (index < 0 || index >= Count())
      throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    return made_ ? made_(index) : own_[static_cast<size_t>(index)];
  }
  void Clear() {
    made_ = nullptr;
    madeCount_ = 0;
    own_.clear();
    Changed();
  }
  void Add(const AnsiString& line) {
    // Calls the function once for each line, so the first Add to a very long made list is costly.
    if (made_) TakeOwnLines();
    own_.push_back(line);
    Changed();
  }
  void SetLines(int count, std::function<AnsiString(int)> line) {
    own_.clear();
    // A negative count becomes an empty list.
    madeCount_ = std::max(count, 0);
    made_ = std::move(line);
    Changed();
  }
  int LineHeight() const {
    // fl_height measures the current font, so the list's own must be set first.
    fl_font(textfont(), textsize());
    return fl_height();
  }

 protected:
  void* item_first() const override { return Count() > 0 ? ItemOf(0) : nullptr; }
  void* item_next(void* item) const override {
    const int next = IndexOf(item) + 1;
    return next < Count() ? ItemOf(next) : nullptr;
  }
  void* item_prev(void* item) const override {
    const int previous = IndexOf(item) - 1;
    return previous >= 0 ? ItemOf(previous) : nullptr;
  }
  void* item_last() const override { return Count() > 0 ? ItemOf(Count() - 1) : nullptr; }
  void* item_at(int index) const override {
    return index >= 1 && index <= Count() ? ItemOf(index - 1) : nullptr;
  }
  int item_height(void*) const override { return LineHeight(); }
  int item_width(void* item) const override {
    fl_font(textfont(), textsize());
    // The 6 pixels are the margins of 3 that item_draw leaves on either side.
    return static_cast<int>(fl_width(Line(IndexOf(item)).c_str())) + 6;
  }
  // One height for all lines lets this multiply instead of walking the items, so no line is made
  // just to size the scrollbar.
  int full_height() const override { return Count() * LineHeight(); }
  int incr_height() const override { return LineHeight(); }
  void item_draw(void* item, int X, int Y, int W, int H) const override {
    fl_font(textfont(), textsize());
    fl_color(active_r() ? textcolor() : fl_inactive(textcolor()));
    fl_draw(Line(IndexOf(item)).c_str(), X + 3, Y, W - 6, H, FL_ALIGN_LEFT | FL_ALIGN_CLIP, nullptr, 0);
  }

 private:
  static void* ItemOf(int index) { return reinterpret_cast<void*>(static_cast<uintptr_t>(index) + 1); }
  static int IndexOf(void* item) { return static_cast<int>(reinterpret_cast<uintptr_t>(item) - 1); }

  void TakeOwnLines() {
    // Filled while made_ is still in place, so a function that throws leaves the list as it was.
    std::vector<AnsiString> lines;
    lines.reserve(static_cast<size_t>(madeCount_));
    for (int i = 0; i < madeCount_; ++i) lines.push_back(made_(i));
    made_ = nullptr;
    madeCount_ = 0;
    own_ = std::move(lines);
  }
  void Changed() {
    // Makes the browser forget its top and selected items, which are line numbers and may not
    // exist in the new list.
    new_list();
    redraw();
  }

  std::vector<AnsiString> own_;
  std::function<AnsiString(int)> made_;
  int madeCount_ = 0;
};

// Gives the browser's lines the TStrings interface. It stores nothing itself, so Items() and the
// widget cannot disagree, and the borrowed browser must outlive its use.
class BrowserLines : public TStrings {
 public:
  explicit BrowserLines(LineBrowser* browser) : browser_(browser) {}
  int Count() const override { return browser_->Count(); }
  AnsiString Strings(int index) const override { return browser_->Line(index); }
  void Clear() override { browser_->Clear(); }
  void Add(const AnsiString& line) override { browser_->Add(line); }

 private:
  LineBrowser* browser_;
};

}  // namespace

TListBox::TListBox(TForm* owner, int left, int top, int width, int height)
    : TControl(owner, new LineBrowser, left, top, width, height),
      items_(std::make_unique<BrowserLines>(static_cast<LineBrowser*>(widget_))) {}

TListBox::~TListBox() = default;

int TListBox::ItemHeight() const { return static_cast<LineBrowser*>(widget_)->LineHeight(); }

void TListBox::SetItemHeight(int height) {
  // The largest text whose lines fit in `height` pixels.
  auto* browser = static_cast<LineBrowser*>(widget_);
  // Starts at `height` and steps down: for 13 it tries 13, 12, 11 and so on until a line fits. It
  // stops at 1 even if that is still too high.
  int size = height;
  browser->textsize(size);
  while (size > 1 && browser->LineHeight() > height) browser->textsize(--size);
}

void TListBox::SetLines(int count, std::function<AnsiString(int index)> line) {
  static_cast<LineBrowser*>(widget_)->SetLines(count, std::move(line));
}
