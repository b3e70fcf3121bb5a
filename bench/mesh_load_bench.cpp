// Mesh loading against face count, 10^4 to 10^6 faces, with face and vertex
// normals. Cases are named mesh_load/faces<N>/<implementation>: pelk reads
// the engine's mesh file, tinyobj (tinyobjloader, when found) the OBJ twin of
// the same grid, and computes no normals. The reader is linear in the file:
// the time per face (items_per_second) stays level across the sizes.
//
// The meshes are triangulated grids written to a temporary directory when the
// benchmark starts and removed when it ends.

#include "bench/scratch_files.h"
#include "scene/item.h"

#include <benchmark/benchmark.h>

#ifdef PELK_BENCH_TINYOBJ
#include <tiny_obj_loader.h>
#endif

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr int FEWEST_FACES = 10000;
constexpr int MOST_FACES = 1000000;

fs::path meshDirectory;

fs::path MeshPath(int faceCount, const char* extension = ".mesh")
{
    return meshDirectory / ("grid_" + std::to_string(faceCount) + extension);
}

// faceCount triangles over a grid of about square shape, two per cell, with
// coordinates written as a modelling tool would (six decimals); the OBJ twin
// holds the same numbers.
void WriteGridMesh(int faceCount, const fs::path& path, const fs::path& objPath)
{
    const int columns = static_cast<int>(std::ceil(std::sqrt(faceCount / 2.0)));
    const int rows = (faceCount / 2 + columns) / columns;
    std::mt19937 random(static_cast<unsigned>(faceCount));
    std::uniform_real_distribution<float> height(-0.5f, 0.5f);

    std::ofstream file(path, std::ios::binary);
    std::ofstream obj(objPath, std::ios::binary);
    file << "mesh Grid " << faceCount << "\ntextured 0\nvertices " << (rows + 1) * (columns + 1) << "\n";
    obj << "o Grid\n";
    for (std::ofstream* out : {&file, &obj}) {
        out->setf(std::ios::fixed);
        out->precision(6);
    }
    for (int r = 0; r <= rows; ++r) {
        for (int c = 0; c <= columns; ++c) {
            const float a = c * 0.1f;
            const float b = r * 0.1f;
            const float h = height(random);
            file << "[" << a << "," << b << "," << h << "]\n";
            obj << "v " << a << " " << b << " " << h << "\n";
        }
    }
    file << "faces " << faceCount << "\n";
    const auto face = [&](int i0, int i1, int i2) {
        file << "[" << i0 << " " << i1 << " " << i2 << "]0\n";
        obj << "f " << i0 + 1 << " " << i1 + 1 << " " << i2 + 1 << "\n";
    };
    int written = 0;
    for (int r = 0; r < rows && written < faceCount; ++r) {
        for (int c = 0; c < columns && written < faceCount; ++c) {
            const int corner = r * (columns + 1) + c;
            const int above = corner + columns + 1;
            face(corner, corner + 1, above);
            if (++written < faceCount) {
                face(corner + 1, above + 1, above);
                ++written;
            }
        }
    }
}

void Pelk(benchmark::State& state, int faceCount)
{
    const std::string path = MeshPath(faceCount).string();
    for (auto _ : state) {
        PELKItem item;
        item.LoadMesh(path.c_str());
        if (item.faceCount != faceCount) {
            state.SkipWithError("the mesh did not load in full");
            break;
        }
        benchmark::DoNotOptimize(item.vertices);
    }
    state.SetItemsProcessed(state.iterations() * faceCount);
}

#ifdef PELK_BENCH_TINYOBJ
void TinyObj(benchmark::State& state, int faceCount)
{
    const std::string path = MeshPath(faceCount, ".obj").string();
    tinyobj::ObjReaderConfig config;
    config.triangulate = false;
    for (auto _ : state) {
        tinyobj::ObjReader reader;
        if (!reader.ParseFromFile(path, config) || reader.GetShapes().empty() ||
            reader.GetShapes()[0].mesh.num_face_vertices.size() != std::size_t(faceCount)) {
            state.SkipWithError("tinyobjloader did not load the mesh in full");
            break;
        }
        benchmark::DoNotOptimize(reader.GetAttrib().vertices.data());
    }
    state.SetItemsProcessed(state.iterations() * faceCount);
}
#endif

void RegisterCases()
{
    for (int faces = FEWEST_FACES; faces <= MOST_FACES; faces *= 10) {
        const std::string group = "mesh_load/faces" + std::to_string(faces) + "/";
        benchmark::RegisterBenchmark((group + "pelk").c_str(), Pelk, faces)->Unit(benchmark::kMillisecond);
#ifdef PELK_BENCH_TINYOBJ
        benchmark::RegisterBenchmark((group + "tinyobj").c_str(), TinyObj, faces)->Unit(benchmark::kMillisecond);
#endif
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunWithScratchFiles(argc, argv, "pelk-mesh-bench", meshDirectory, [] {
        for (int faces = FEWEST_FACES; faces <= MOST_FACES; faces *= 10) {
            WriteGridMesh(faces, MeshPath(faces), MeshPath(faces, ".obj"));
        }
        RegisterCases();
    });
}
