# Finds libvorbisfile, whose Debian package ships pkg-config files only, and
# defines the imported target vorbisfile::vorbisfile (with libvorbis and
# libogg, which a static link needs).
find_path(VORBISFILE_INCLUDE_DIR vorbis/vorbisfile.h)
find_library(VORBISFILE_LIBRARY vorbisfile)
find_library(VORBIS_LIBRARY vorbis)
find_library(OGG_LIBRARY ogg)
include(FindPackageHandleStandardArgs)
find_package_handle_standard_args(vorbisfile REQUIRED_VARS VORBISFILE_LIBRARY VORBIS_LIBRARY OGG_LIBRARY
                                  VORBISFILE_INCLUDE_DIR)
if(vorbisfile_FOUND AND NOT TARGET vorbisfile::vorbisfile)
  add_library(vorbisfile::vorbisfile UNKNOWN IMPORTED)
  set_target_properties(vorbisfile::vorbisfile PROPERTIES IMPORTED_LOCATION "${VORBISFILE_LIBRARY}"
                        INTERFACE_INCLUDE_DIRECTORIES "${VORBISFILE_INCLUDE_DIR}"
                        INTERFACE_LINK_LIBRARIES "${VORBIS_LIBRARY};${OGG_LIBRARY}")
endif()
mark_as_advanced(VORBISFILE_INCLUDE_DIR VORBISFILE_LIBRARY VORBIS_LIBRARY OGG_LIBRARY)
