/*
 * Drives giflib entirely in memory: a recipe becomes GIF bytes, and GIF bytes become index
 * pictures, which can then be laid out as one strip of 32-bit pixels. giflib calls back into two
 * small functions that find their buffer through the pointer handed over at open. Writing follows
 * the order of the file: screen, images, close. A failed write throws, while a failed read returns
 * a result whose ok is false.
 */
#include "giflib_support.h"

#include <cstring>
#include <stdexcept>

#include <gif_lib.h>

namespace {

struct Sink {
    std::vector<uint8_t> bytes;
};
int write_to_sink(GifFileType* gif, const GifByteType* data, int length) {
    static_cast<Sink*>(gif->UserData)
        ->bytes.insert(static_cast<Sink*>(gif->UserData)->bytes.end(), data, data + length);
    return length;
}

struct Source {
    const std::vector<uint8_t>* bytes;
    size_t pos;
};
int read_from_source(GifFileType* gif, GifByteType* out, int length) {
    auto* src = static_cast<Source*>(gif->UserData);
    // Near the end this hands over less than asked: with 3 bytes left and 8 wanted, 3, and then 0.
    // As pos never passes the size, the subtraction cannot wrap.
    const size_t n = std::min<size_t>(static_cast<size_t>(length), src->bytes->size() - src->pos);
    std::memcpy(out, src->bytes->data() + src->pos, n);
    src->pos += n;
    return static_cast<int>(n);
}

ColorMapObject* make_map(const std::vector<Rgb>& colours) {
    if (colours.empty()) return nullptr;
    std::vector<GifColorType> entries;
    for (const Rgb& c : colours) entries.push_back({c[0], c[1], c[2]});
    // giflib copies the entries, so the local vector may go. A count that is no power of two gives
    // null.
    return GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
}

void check(int status, const char* what) {
    if (status != GIF_OK) throw std::runtime_error(what);
}

}   // namespace

std::vector<uint8_t> giflib_encode(const GifRecipe& recipe) {
    Sink sink;
    int error = 0;
    GifFileType* gif = EGifOpen(&sink, write_to_sink, &error);
    if (!gif) throw std::runtime_error("EGifOpen");
    // Extension blocks belong to GIF89a, and the version is written with the screen, so this comes
    // first.
    EGifSetGifVersion(gif, true);
    ColorMapObject* global = make_map(recipe.global_colours);
    check(EGifPutScreenDesc(gif, static_cast<int>(recipe.width), static_cast<int>(recipe.height), 8, 0, global),
          "screen");
    GifFreeMapObject(global);
    for (size_t k = 0; k < recipe.frames.size(); ++k) {
        const GifFrameSpec& f = recipe.frames[k];
        if (k == 0 && recipe.control_first) {
            // Flags, a little-endian 16-bit delay in hundredths of a second, then the transparent
            // index. For transparent -1 the bytes are 0, 5, 0, 0.
            const uint8_t control[4] = {static_cast<uint8_t>(recipe.transparent >= 0 ? 1 : 0), 5, 0,
                                        static_cast<uint8_t>(recipe.transparent >= 0 ? recipe.transparent : 0)};
            check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control), "control");
        }
        ColorMapObject* local = make_map(f.local_colours);
        check(EGifPutImageDesc(gif, 0, 0, static_cast<int>(f.width), static_cast<int>(f.height), f.interlaced, local),
              "image");
        GifFreeMapObject(local);
        std::vector<uint32_t> order;
        if (f.interlaced) {
            // The four interlace passes: a height of 10 gives rows 0 8, then 4, then 2 6, then 1 3
            // 5 7 9.
            const uint32_t start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
            for (int p = 0; p < 4; ++p)
                for (uint32_t y = start[p]; y < f.height; y += step[p]) order.push_back(y);
        } else {
            for (uint32_t y = 0; y < f.height; ++y) order.push_back(y);
        }
        std::vector<GifPixelType> line(f.width);
        for (uint32_t y : order) {
            std::memcpy(line.data(), &f.indices[size_t{y} * f.width], f.width);
            check(EGifPutLine(gif, line.data(), static_cast<int>(f.width)), "line");
        }
        // giflib keeps its own copy of a local table and does not free it at close.
        GifFreeMapObject(gif->Image.ColorMap);
        gif->Image.ColorMap = nullptr;
    }
    // Closing writes the trailer, so the bytes are complete only after this.
    check(EGifCloseFile(gif, &error), "close");
    return sink.bytes;
}

GiflibFile giflib_slurp(const std::vector<uint8_t>& data) {
    GiflibFile out;
    Source source{&data, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&source, read_from_source, &error);
    if (!gif) return out;
    // After a failed slurp the screen size is still reported, but the loop below copies no image.
    out.ok = DGifSlurp(gif) == GIF_OK;
    out.width = static_cast<uint32_t>(gif->SWidth);
    out.height = static_cast<uint32_t>(gif->SHeight);
    for (int k = 0; out.ok && k < gif->ImageCount; ++k) {
        const SavedImage& s = gif->SavedImages[k];
        const ColorMapObject* map = s.ImageDesc.ColorMap ? s.ImageDesc.ColorMap : gif->SColorMap;
        GiflibImage im{static_cast<uint32_t>(s.ImageDesc.Left),
                       static_cast<uint32_t>(s.ImageDesc.Top),
                       static_cast<uint32_t>(s.ImageDesc.Width),
                       static_cast<uint32_t>(s.ImageDesc.Height),
                       s.ImageDesc.ColorMap != nullptr,
                       {},
                       {}};
        for (int i = 0; map && i < map->ColorCount; ++i)
            im.colours.push_back({map->Colors[i].Red, map->Colors[i].Green, map->Colors[i].Blue});
        // DGifSlurp has already put interlaced rows back in order. Copied because closing the file
        // frees RasterBits.
        im.indices.assign(s.RasterBits, s.RasterBits + size_t{im.width} * im.height);
        out.images.push_back(std::move(im));
    }
    DGifCloseFile(gif, &error);
    return out;
}

void giflib_to_strip(const GiflibFile& file, uint8_t* strip) {
    // Three images on a screen 10 wide give 120 bytes a row, and image 1 starts 40 bytes in. An
    // image wider than the screen would run into its neighbour.
    const size_t stride = file.images.size() * file.width * 4;
    for (size_t k = 0; k < file.images.size(); ++k) {
        const GiflibImage& im = file.images[k];
        // With 256 entries any index byte is in range; one past the colour table gives black.
        uint32_t palette[256] = {};
        for (size_t i = 0; i < im.colours.size(); ++i) {
            const uint8_t px[4] = {im.colours[i][2], im.colours[i][1], im.colours[i][0], 0};
            std::memcpy(&palette[i], px, 4);
        }
        for (uint32_t y = 0; y < im.height; ++y) {
            uint8_t* out = strip + y * stride + k * file.width * 4;
            const uint8_t* in = &im.indices[size_t{y} * im.width];
            for (uint32_t x = 0; x < im.width; ++x) std::memcpy(out + 4 * x, &palette[in[x]], 4);
        }
    }
}
