// The entity list line of one record.
#include "drawing/EntityList.h"

#include <string>

#include "platform/vcl/NumberText.h"

AnsiString EntityListLine(const TCadData& entity) {
  AnsiString line(std::to_string(entity.Kind));
  for (const double value : {entity.X1, entity.Y1, entity.X2, entity.Y2}) {
    line += ',';
    line += FloatToStr(value);
  }
  return line;
}
