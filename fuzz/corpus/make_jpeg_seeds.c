// Writes the seed JPEGs of the jpeg fuzzer: cc make_jpeg_seeds.c -ljpeg && ./a.out (in fuzz/corpus/jpeg)
#include <jpeglib.h>
#include <stdio.h>
#include <stdlib.h>
static void make(const char* path, int w, int h, int comps, J_COLOR_SPACE cs, int progressive, int restart, int q) {
    struct jpeg_compress_struct c;
    struct jpeg_error_mgr e;
    // The error manager comes first because jpeg_create_compress already reports through it.
    c.err = jpeg_std_error(&e);
    jpeg_create_compress(&c);
    FILE* f = fopen(path, "wb");
    jpeg_stdio_dest(&c, f);
    c.image_width = w;
    c.image_height = h;
    c.input_components = comps;
    c.in_color_space = cs;
    // The defaults depend on in_color_space, so it is set before them; quality, progression and
    // restart settings follow because this call would overwrite them.
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, q, TRUE);
    if (progressive) jpeg_simple_progression(&c);
    // Counted in MCUs: 1 puts a restart marker between neighbouring MCUs, 0 writes none.
    c.restart_interval = restart;
    c.optimize_coding = TRUE;
    jpeg_start_compress(&c, TRUE);
    unsigned char* row = malloc(w * comps);
    while (c.next_scanline < c.image_height) {
        // The cast wraps at 256: i = 40 on scanline 2 gives 280 + 26 = 306, stored as 50.
        for (int i = 0; i < w * comps; i++) row[i] = (unsigned char)(i * 7 + c.next_scanline * 13);
        jpeg_write_scanlines(&c, &row, 1);
    }
    // Writes out what is still buffered, so the file is closed only afterwards.
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    fclose(f);
    free(row);
}
int main(void) {
    make("colour.jpg", 24, 16, 3, JCS_RGB, 0, 0, 75);
    make("grey.jpg", 17, 9, 1, JCS_GRAYSCALE, 0, 0, 50);
    make("progressive.jpg", 20, 20, 3, JCS_RGB, 1, 0, 90);
    make("restart.jpg", 32, 24, 3, JCS_RGB, 0, 1, 60);
    make("cmyk.jpg", 8, 8, 4, JCS_CMYK, 0, 0, 75);
    return 0;
}
