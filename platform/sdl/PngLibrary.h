#pragma once
// libpng, opened at run time by the first worker that decodes a picture instead of when the process
// starts (mapping and relocating it cost most of a millisecond of every start, before anything
// could be drawn). Only its header is used at build time.
#include <png.h>

namespace pictavo {

#define PICTAVO_PNG_FUNCTIONS(X)                                                                          \
    X(create_info_struct) X(create_read_struct) X(create_write_struct) X(destroy_read_struct)              \
    X(destroy_write_struct) X(error) X(get_PLTE) X(get_bit_depth) X(get_color_type) X(get_error_ptr)        \
    X(get_image_height) X(get_image_width) X(get_tRNS) X(get_valid) X(init_io) X(longjmp) X(read_end)       \
    X(read_info) X(read_row) X(read_update_info) X(set_IHDR) X(set_add_alpha) X(set_bgr) X(set_expand)     \
    X(set_gray_to_rgb) X(set_interlace_handling) X(set_longjmp_fn) X(set_option) X(set_packing)            \
    X(set_sig_bytes) X(set_strip_16) X(sig_cmp) X(write_end) X(write_info) X(write_row)

struct PngLibrary {
#define PICTAVO_PNG_MEMBER(name) decltype(&png_##name) name;
    PICTAVO_PNG_FUNCTIONS(PICTAVO_PNG_MEMBER)
#undef PICTAVO_PNG_MEMBER

    // The library, opened at the first call from any thread; later calls wait for the first. Null
    // when it (or one of its functions) could not be found: logged once, and no picture is read.
    static const PngLibrary* Get();
};

} // namespace pictavo
