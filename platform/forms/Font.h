// TFont: the font of a control's text.
#pragma once

class Fl_Widget;

// A control's font: height in pixels, colour as 0xRRGGBB, bold or not.
struct TFont {
  int Height;
  unsigned Color;
  bool Bold;
};

// Gives `widget`'s label that font.
void ApplyFont(Fl_Widget& widget, const TFont& font);
