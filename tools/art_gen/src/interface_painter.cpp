#include "interface_painter.h"

namespace art {

void InterfacePainter::build(AssetSet&, std::vector<std::string>&) const {}

}  // namespace art
