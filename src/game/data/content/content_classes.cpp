#include "game/data/content/content_classes.h"

namespace game {

ContentClasses ContentClasses::standard() {
    ContentClasses classes;
    return classes;
}

}  // namespace game
