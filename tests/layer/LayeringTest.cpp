// No file of layer/ includes a higher layer's (tests/LayeringSupport.h).
#include "LayeringSupport.h"

TEST(Layering, NoLayerFileIncludesUpwards) {
    Layering::ExpectNoUpwardIncludes("layer");
}
