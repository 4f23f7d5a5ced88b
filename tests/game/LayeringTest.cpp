// No file of game/ includes a higher layer's (tests/LayeringSupport.h).
#include "LayeringSupport.h"

TEST(Layering, NoGameFileIncludesUpwards) {
    Layering::ExpectNoUpwardIncludes("game");
}
