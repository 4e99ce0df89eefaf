#include "icon_painter.h"

namespace art {

void IconPainter::build(AssetSet&, std::vector<std::string>&) const {}

}  // namespace art
