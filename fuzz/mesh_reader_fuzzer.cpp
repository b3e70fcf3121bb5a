// Feeds arbitrary bytes to the mesh reader as a whole file.

#include "files/byte_source.h"
#include "fuzz_target.h"
#include "scene/mesh_reader.h"

namespace {

// Empty entries kept past the input's end; a small value keeps each input
// cheap (the production value is EMPTY_ENTRIES_ALLOWED).
constexpr int EMPTY_ALLOWED = 32;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    pelk::detail::MemoryBytes source(data, size);
    const pelk::detail::MeshData mesh = pelk::detail::ReadMeshFile(source, EMPTY_ALLOWED);
    using pelk::fuzz::Require;
    Require(mesh.vertices != nullptr && mesh.faces != nullptr);
    Require(mesh.vertexCount >= 0 && mesh.faceCount >= 0);
    // Every entry read before the end takes at least one byte.
    Require(std::uint64_t(mesh.vertexCount) <= EMPTY_ALLOWED + size);
    Require(std::uint64_t(mesh.faceCount) <= EMPTY_ALLOWED + size);
    Require(mesh.name[sizeof mesh.name - 1] == '\0');
    for (int f = 0; f < mesh.faceCount; ++f) {
        for (const int index : mesh.faces[f].vertexIndex) {
            Require(index >= 0 && index < mesh.vertexCount);
        }
    }
    return 0;
}
