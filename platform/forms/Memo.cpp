// The memo on an FLTK text editor.
#include "platform/forms/Memo.h"

#include <FL/Fl.H>
#include <FL/Fl_Text_Buffer.H>
#include <FL/Fl_Text_Editor.H>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/forms/Application.h"

namespace {

// An FLTK editor does not own its buffer. The memo's buffer is a base, so that it is made before the
// editor attaches to it and outlives the editor's detaching from it.
struct MemoBuffer {
  Fl_Text_Buffer text_;
};

class MemoEditor : private MemoBuffer, public Fl_Text_Editor {
 public:
  MemoEditor() : Fl_Text_Editor(0, 0, 1, 1) {
    buffer(&text_);
    textsize(11);
  }
  Fl_Text_Buffer& Text() { return text_; }
  int handle(int event) override {
    const int handled = Fl_Text_Editor::handle(event);
    if (event == FL_RELEASE && Fl::event_button() == FL_LEFT_MOUSE && clicked_) clicked_();
    return handled;
  }
  std::function<void()> clicked_;
};

// Lines end with a line feed; a last line without one still counts.
class MemoLines : public TStrings {
 public:
  explicit MemoLines(Fl_Text_Buffer& text) : text_(text) {}
  int Count() const override {
    const int length = text_.length();
    if (length == 0) return 0;
    return text_.count_lines(0, length) + (text_.char_at(length - 1) == '\n' ? 0 : 1);
  }
  AnsiString Strings(int index) const override {
    if (index < 0 || index >= Count())
      throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
    const int start = text_.skip_lines(0, index);
    std::unique_ptr<char, void (*)(void*)> line(text_.text_range(start, text_.line_end(start)), std::free);
    return line.get();
  }
  void Clear() override { text_.text(""); }
  void Add(const AnsiString& line) override { AddStrings({line}); }
  // One change of the editor's text for all the lines: each change costs the editor a look at its layout.
  void AddStrings(const std::vector<AnsiString>& lines) override {
    const int length = text_.length();
    std::string added = length > 0 && text_.char_at(length - 1) != '\n' ? "\n" : "";
    for (const AnsiString& line : lines) added += line + "\n";
    text_.append(added.c_str());
  }

 private:
  Fl_Text_Buffer& text_;
};

}  // namespace

TMemo::TMemo(TForm* owner, int left, int top, int width, int height)
    : TControl(owner, new MemoEditor, left, top, width, height),
      lines_(std::make_unique<MemoLines>(static_cast<MemoEditor*>(widget_)->Text())) {
  static_cast<MemoEditor*>(widget_)->clicked_ = [this] { Click(); };
}

TMemo::~TMemo() = default;

AnsiString TMemo::Text() const {
  std::unique_ptr<char, void (*)(void*)> text(static_cast<MemoEditor*>(widget_)->Text().text(), std::free);
  return text.get();
}

void TMemo::SetText(const AnsiString& text) { static_cast<MemoEditor*>(widget_)->Text().text(text.c_str()); }

void TMemo::SelectLine(int index) {
  auto* editor = static_cast<MemoEditor*>(widget_);
  Fl_Text_Buffer& text = editor->Text();
  const int start = text.skip_lines(0, std::max(index, 0));
  text.select(start, text.line_end(start));
  editor->insert_position(start);
  editor->show_insert_position();
}

int TMemo::CaretLine() const {
  auto* editor = static_cast<MemoEditor*>(widget_);
  return editor->Text().count_lines(0, editor->insert_position());
}

void TMemo::Click() {
  if (OnClick) Guarded(OnClick);
}
