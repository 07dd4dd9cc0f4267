// stb_image built into the PNG fuzz target from Debian's own header: the shared libstb is not
// instrumented, so without this the fuzzer would see none of the decoder and the sanitizers
// check none of it. The executable's definitions take the place of the library's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
