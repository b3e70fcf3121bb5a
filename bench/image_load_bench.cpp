// LoadImage of 1024 x 1024 PNG and JPEG files, reading the file included,
// against peers that load the same file. Cases are named
// <png_load|jpeg_load>/<file>/<implementation>:
//   files   photo_rgb, photo_rgba (smooth colour with noise, the alpha a soft
//           disc), ui_rgb, ui_rgba (flat panels, borders and "text", the
//           alpha panels of several opacities); photo_rgba_4096x3072 and
//           ui_rgba_4096x3072, large enough that pelk inflates them a piece
//           at a time; PNG written by libpng's simplified API at its
//           defaults. JPEG: photo (baseline 4:2:0, quality 90) and
//           photo_progressive;
//   peers   sdl_image: IMG_Load; libpng: the simplified API (PNG only) into
//           BGRA words, the engine's layout; pelk_whole (the large files
//           only): pelk inflating the whole stream at once, as it does for
//           smaller files, to show what the piecewise path costs.
// Every peer is checked once to give pelk's pixels (JPEG: within a few
// steps). The files are written to a temporary directory at start and
// removed at the end.

#include "bench/scratch_files.h"
#include "drawing/buffer.h"
#include "image_files/png_decoder.h"

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdio>

#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Besides being the default picture side, this fixes the size WriteJpeg encodes, and its square is
// the area above which RegisterCases adds pelk_whole.
constexpr int SIDE = 1024;
constexpr int LARGE_WIDTH = 4096;
constexpr int LARGE_HEIGHT = 3072;
// Largest difference allowed per colour channel for JPEG, where decoders may round differently.
// PNG is lossless and gets no allowance.
constexpr int JPEG_STEPS = 8;

// FilePath joins names onto this, so it must be filled in before WriteFiles runs. main hands it to
// RunWithScratchFiles.
fs::path directory;

struct Picture {
    int width;
    int height;
    std::vector<std::uint32_t> pixels; // 0xAARRGGBB
};

Picture Photo(int width = SIDE, int height = SIDE)
{
    Picture picture{width, height, std::vector<std::uint32_t>(std::size_t(width) * height)};
    // The seed is fixed, so repeated runs of one build load the same pictures and their times can
    // be compared.
    std::mt19937 random(2024);
    std::normal_distribution<float> noise(0.0f, 10.0f);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Clamps before the conversion, since turning a negative float into an unsigned
            // integer is undefined. The noise can push a channel out of range: 262 becomes 255 and
            // -5 becomes 0.
            auto channel = [&](float value) { return std::uint32_t(std::min(255.0f, std::max(0.0f, value))); };
            const float fx = float(x);
            const float fy = float(y);
            const std::uint32_t red = channel(128 + 100 * std::sin(fx / 97) * std::cos(fy / 53) + noise(random));
            const std::uint32_t green = channel(128 + 90 * std::sin((fx + fy) / 131) + noise(random));
            const std::uint32_t blue =
                channel(128 + 80 * std::cos(std::hypot(fx - 400, fy - 600) / 40) + noise(random));
            // Opaque up to 90 pixels from (512, 512), where 1.2 - 90 / 450 = 1, then fading to
            // nothing at 540. The centre does not move with the size, so most of a large picture
            // is fully transparent, as is the first pixel, which matters to Mask.
            const std::uint32_t alpha = channel(255 * (1.2f - std::hypot(fx - 512, fy - 512) / 450));
            picture.pixels[std::size_t(y) * width + x] = alpha << 24 | red << 16 | green << 8 | blue;
        }
    }
    return picture;
}

// 40 panels to a 1024 x 1024 area.
Picture Interface(int side = SIDE, int tall = SIDE)
{
    Picture picture{side, tall, std::vector<std::uint32_t>(std::size_t(side) * tall, 0xFFECECF0u)};
    std::mt19937 random(7);
    // Multiplies before dividing so that a fractional ratio of areas still counts. 4096 x 3072 is
    // 12 times the base area and gets 480 panels.
    const int panels = int(40 * (std::int64_t(side) * tall) / (std::int64_t(SIDE) * SIDE));
    for (int panel = 0; panel < panels; ++panel) {
        // These bounds keep panels inside the picture without clipping: x0 is at most side - 261
        // and a width at most 259, so a panel ends by side - 2. The same holds downwards with 161
        // and 159. side must exceed 260 and tall 160, or the modulus breaks.
        const int x0 = int(random() % std::uint32_t(side - 260));
        const int y0 = int(random() % std::uint32_t(tall - 160));
        const int width = 60 + int(random() % 200);
        const int height = 30 + int(random() % 130);
        // The alpha runs from 0x80 to 0xFF, so a panel is at least half opaque.
        const std::uint32_t fill = (0x80u + random() % 0x80u) << 24 | (random() & 0xFFFFFF);
        for (int y = y0; y < y0 + height; ++y) {
            for (int x = x0; x < x0 + width; ++x) {
                const bool border = y == y0 || y == y0 + height - 1 || x == x0 || x == x0 + width - 1;
                // Lines of "text" are 7 rows high in every 14, with letters 5 columns wide in
                // every 7 and about a quarter of their pixels left out. random() is reached only
                // when the row and column tests pass, so reordering the conditions would change
                // this panel and those after it.
                const bool text = (y - y0) % 14 >= 4 && (y - y0) % 14 < 11 && (x - x0) % 7 < 5 && (random() & 3) != 0 &&
                                  x > x0 + 6 && x < x0 + width - 20;
                // Borders win over text. A later panel replaces what lies under it, with no
                // blending.
                picture.pixels[std::size_t(y) * side + x] = border ? 0xFF282828u : text ? 0xFF141414u : fill;
            }
        }
    }
    return picture;
}

std::string FilePath(const std::string& name)
{
    return (directory / name).string();
}

// Writes the words as they are when alpha is kept, which relies on a little-endian machine storing
// 0xAARRGGBB as B, G, R, A. Otherwise it packs three bytes per pixel first.
bool WritePng(const Picture& picture, bool alpha, const std::string& path)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.width);
    image.height = png_uint_32(picture.height);
    // Clearing the alpha flag leaves BGR, the byte order packed below.
    image.format = alpha ? PNG_FORMAT_BGRA : PNG_FORMAT_BGRA & ~PNG_FORMAT_FLAG_ALPHA;
    std::vector<unsigned char> packed;
    const unsigned char* rows = reinterpret_cast<const unsigned char*>(picture.pixels.data());
    if (!alpha) {
        packed.reserve(picture.pixels.size() * 3);
        for (std::uint32_t pixel : picture.pixels) {
            // Lowest byte first: 0xFF102030 is stored as 30 20 10.
            packed.insert(packed.end(), {static_cast<unsigned char>(pixel), static_cast<unsigned char>(pixel >> 8),
                                         static_cast<unsigned char>(pixel >> 16)});
        }
        rows = packed.data();
    }
    // The zero after the rows is the stride, which tells libpng that they follow each other
    // without padding. The zero before them keeps the samples as the 8-bit values they are.
    const int written = png_image_write_to_file(&image, path.c_str(), 0, rows, 0, nullptr);
    png_image_free(&image);
    return written != 0;
}

// The size comes from SIDE and not from the picture, so the picture must be SIDE x SIDE.
bool WriteJpeg(const Picture& picture, bool progressive, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    // The error handler must be in place before the compressor is created, as creation can already
    // report errors. The standard one ends the process on a fatal error, which is why the calls
    // below have no checks.
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = SIDE;
    info.image_height = SIDE;
    info.input_components = 4;
    // A libjpeg-turbo extension that takes the words as they lie in memory and ignores the fourth
    // byte, so the alpha needs no stripping.
    info.in_color_space = JCS_EXT_BGRX;
    // Needs the input colour space set above, and resets quality and scan script, so the two
    // settings below must come after it.
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    if (progressive) {
        jpeg_simple_progression(&info);
    }
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The interface wants a non-const row although compression just reads it. Each write
        // advances next_scanline, which ends the loop.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(
            const_cast<std::uint32_t*>(picture.pixels.data() + std::size_t(info.next_scanline) * SIDE));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    // Closing flushes the last buffered bytes, so a full disk may show up only here.
    return std::fclose(file) == 0;
}

struct ImageFile {
    std::string group; // <png_load|jpeg_load>/<file>
    std::string path;
    bool jpeg;
    int width;
    int height;
    std::vector<std::uint32_t> pixels; // what pelk reads, for checking the peers
};

// The registered benchmarks keep pointers to these elements, so the vector must not grow or shrink
// once RegisterCases has run.
std::vector<ImageFile> files;

// Writes the files, then reads each back once with pelk. That reading becomes the reference for
// the peers, and a failure ends the program before anything is timed.
void WriteFiles()
{
    const Picture photo = Photo();
    const Picture ui = Interface();
    const Picture large = Photo(LARGE_WIDTH, LARGE_HEIGHT);
    const Picture largeUi = Interface(LARGE_WIDTH, LARGE_HEIGHT);
    struct Made {
        const char* name;
        bool written;
        bool jpeg;
    };
    // The files are written while this array is being initialised, in the order listed.
    const Made made[] = {
        {"photo_rgb.png", WritePng(photo, false, FilePath("photo_rgb.png")), false},
        {"photo_rgba.png", WritePng(photo, true, FilePath("photo_rgba.png")), false},
        {"ui_rgb.png", WritePng(ui, false, FilePath("ui_rgb.png")), false},
        {"ui_rgba.png", WritePng(ui, true, FilePath("ui_rgba.png")), false},
        {"photo_rgba_4096x3072.png", WritePng(large, true, FilePath("photo_rgba_4096x3072.png")), false},
        {"ui_rgba_4096x3072.png", WritePng(largeUi, true, FilePath("ui_rgba_4096x3072.png")), false},
        {"photo.jpg", WriteJpeg(photo, false, FilePath("photo.jpg")), true},
        {"photo_progressive.jpg", WriteJpeg(photo, true, FilePath("photo_progressive.jpg")), true},
    };
    for (const Made& file : made) {
        PELKBuffer loaded;
        if (!file.written || loaded.LoadImageWithStatus(FilePath(file.name).c_str()) != ImageStatus::Decoded) {
            std::fprintf(stderr, "%s: not written or not read\n", file.name);
            std::exit(1);
        }
        const std::string name = file.name;
        // The extension is cut at the last dot, so "photo.jpg" becomes "jpeg_load/photo". Mask
        // later looks for "rgba" in this name.
        files.push_back({std::string(file.jpeg ? "jpeg_load/" : "png_load/") + name.substr(0, name.rfind('.')),
                         FilePath(name),
                         file.jpeg,
                         loaded.width,
                         loaded.height,
                         {loaded.pixels, loaded.pixels + std::size_t(loaded.width) * loaded.height}});
    }
}

// Compares byte by byte and stops at the first difference beyond the allowance. Rows of the peer's
// pixels lie pitchWords words apart, which may be more than the width.
bool Matches(const ImageFile& file, const std::uint32_t* pixels, int pitchWords, std::uint32_t mask)
{
    for (int y = 0; y < file.height; ++y) {
        for (int x = 0; x < file.width; ++x) {
            const std::uint32_t got = pixels[std::size_t(y) * pitchWords + x] & mask;
            const std::uint32_t want = file.pixels[std::size_t(y) * file.width + x] & mask;
            for (int shift = 0; shift < 32; shift += 8) {
                const int difference = std::abs(int(got >> shift & 0xFF) - int(want >> shift & 0xFF));
                // With 8 steps allowed, 120 against 128 passes for a JPEG and 120 against 129
                // fails. A PNG must agree exactly.
                if (difference > (file.jpeg ? JPEG_STEPS : 0)) {
                    return false;
                }
            }
        }
    }
    return true;
}

// pelk's pixels keep alpha only where the image has it.
std::uint32_t Mask(const ImageFile& file)
{
    // The first pixel alone would not do: in photo_rgba it lies about 724 pixels from the disc's
    // centre and has alpha 0, so the name decides there. With the shorter mask the top byte is
    // ignored on both sides.
    return file.pixels[0] >> 24 != 0 || file.group.find("rgba") != std::string::npos ? 0xFFFFFFFFu : 0x00FFFFFFu;
}

void Pelk(benchmark::State& state, const ImageFile* file)
{
    for (auto _ : state) {
        // Built and destroyed inside the loop, so allocating and releasing the pixels is part of
        // the time, as it is for the peers.
        PELKBuffer image;
        image.LoadImage(file->path.c_str());
        benchmark::DoNotOptimize(image.pixels);
    }
    // Items are pixels, so the reported rate can be compared across picture sizes.
    state.SetItemsProcessed(state.iterations() * file->width * file->height);
}

void PelkWhole(benchmark::State& state, const ImageFile* file)
{
    // The setting outlasts this case, so the former value is put back for the cases that follow.
    const std::uint64_t before = pelk::detail::SetPngWholeInflation(UINT64_MAX);
    Pelk(state, file);
    pelk::detail::SetPngWholeInflation(before);
}

void SdlImage(benchmark::State& state, const ImageFile* file)
{
    SDL_Surface* loaded = IMG_Load(file->path.c_str());
    // IMG_Load chooses its own pixel format, so the check converts to pelk's layout. The timed
    // loop leaves that conversion out and measures loading alone.
    SDL_Surface* check = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    // The size is compared first because Matches reads as many pixels as the reference has. SDL's
    // pitch is in bytes, hence the division by 4.
    const bool same = check != nullptr && check->w == file->width && check->h == file->height &&
                      Matches(*file, static_cast<const std::uint32_t*>(check->pixels), check->pitch / 4, Mask(*file));
    SDL_FreeSurface(check);
    SDL_FreeSurface(loaded);
    // A peer that decodes something else gets an error instead of a time, since the two would not
    // be doing the same work.
    if (!same) {
        state.SkipWithError("SDL_image does not give pelk's pixels");
        return;
    }
    for (auto _ : state) {
        SDL_Surface* surface = IMG_Load(file->path.c_str());
        benchmark::DoNotOptimize(surface->pixels);
        SDL_FreeSurface(surface);
    }
    state.SetItemsProcessed(state.iterations() * file->width * file->height);
}

bool LibpngLoad(const std::string& path, std::vector<std::uint32_t>& pixels)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    // Set between the two reading calls: the first has filled in the size from the header, and
    // PNG_IMAGE_SIZE depends on the format chosen here. At 1024 x 1024 it gives 4194304 bytes, or
    // 1048576 words.
    image.format = PNG_FORMAT_BGRA;
    pixels.resize(PNG_IMAGE_SIZE(image) / 4);
    return png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr) != 0;
}

void Libpng(benchmark::State& state, const ImageFile* file)
{
    std::vector<std::uint32_t> check;
    // The sizes must agree before Matches runs, or it could read past the end of the shorter
    // vector.
    if (!LibpngLoad(file->path, check) || check.size() != file->pixels.size() ||
        !Matches(*file, check.data(), file->width, Mask(*file))) {
        state.SkipWithError("libpng does not give pelk's pixels");
        return;
    }
    for (auto _ : state) {
        std::vector<std::uint32_t> pixels;
        LibpngLoad(file->path, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations() * file->width * file->height);
}

void RegisterCases()
{
    // Taken by reference because the address is handed on: a copy would be gone by the time the
    // benchmarks run.
    for (const ImageFile& file : files) {
        const std::string group = file.group + "/";
        benchmark::RegisterBenchmark((group + "pelk").c_str(), Pelk, &file)->Unit(benchmark::kMillisecond);
        // Smaller files are inflated whole anyway, so a second case would time the same path
        // twice.
        if (file.width * file.height > SIDE * SIDE) {
            benchmark::RegisterBenchmark((group + "pelk_whole").c_str(), PelkWhole, &file)
                ->Unit(benchmark::kMillisecond);
        }
        benchmark::RegisterBenchmark((group + "sdl_image").c_str(), SdlImage, &file)->Unit(benchmark::kMillisecond);
        if (!file.jpeg) {
            benchmark::RegisterBenchmark((group + "libpng").c_str(), Libpng, &file)->Unit(benchmark::kMillisecond);
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithScratchFiles(argc, argv, "pelk-image-bench", directory, [] {
        // Must come before RegisterCases, which makes its cases from the list filled here.
        WriteFiles();
        RegisterCases();
    });
}
