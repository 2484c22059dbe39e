# Resources: .rc-like sources (UTF-8) compiled by zephrc into C++ sources that
# carry the resources and export the module's resource directory, read by
# FindResource/LoadString/GetFileVersionInfo and the window resource loaders
# (LoadImage, LoadAccelerators, dialog and menu templates) in platform/win.
# Image files named by BITMAP/ICON/CURSOR statements are tracked too.
#
# zeph_resource_library(<name> SOURCES <files> CODEPAGE <950|936>)
#   A resource library <name>.so in the install image, loaded as "<name>.dll".
# zeph_embed_resources(<target> SOURCES <files> CODEPAGE <950|936>)
#   The resources of an existing executable or shared library. An executable
#   must export ZephResourceDirectory (-rdynamic, or a dynamic list naming it)
#   so that its directory can be looked up.
include_guard(GLOBAL)

# Adds the build step that compiles the sources; the generated file's path goes
# to <out_var>. Files named by #include and by resource statements are tracked
# through the depfile.
function(_zeph_compile_resources out_var tag codepage)
  set(_sources)
  foreach(_s IN LISTS ARGN)
    get_filename_component(_abs "${_s}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    list(APPEND _sources "${_abs}")
  endforeach()
  if(NOT _sources)
    message(FATAL_ERROR "${tag}: resources need SOURCES")
  endif()
  if(NOT codepage MATCHES "^(950|936)$")
    message(FATAL_ERROR "${tag}: CODEPAGE must be 950 or 936, not '${codepage}'")
  endif()
  set(_out "${CMAKE_CURRENT_BINARY_DIR}/${tag}_resources.cpp")
  # Files that build tools draw (tools/zephgif) are found in their folders.
  set(_generated_dirs)
  if(ZEPH_WIZARD_PREVIEWS)
    list(APPEND _generated_dirs -I "${ZEPH_WIZARD_PREVIEWS}")
  endif()
  add_custom_command(
    OUTPUT "${_out}"
    COMMAND zephrc --codepage ${codepage} ${_generated_dirs} -o "${_out}" --depfile "${_out}.d" ${_sources}
    DEPENDS zephrc ${_sources}
    DEPFILE "${_out}.d"
    COMMENT "Compiling the resources of ${tag}"
    VERBATIM)
  # The generated file is data only: uninstrumented, its directory registers
  # no sanitizer globals (the same name lives in every module) and runs no code.
  set_source_files_properties("${_out}" PROPERTIES COMPILE_OPTIONS "-fno-sanitize=all")
  set(${out_var} "${_out}" PARENT_SCOPE)
endfunction()

function(zeph_resource_library name)
  cmake_parse_arguments(Z "" "CODEPAGE" "SOURCES" ${ARGN})
  _zeph_compile_resources(_generated ${name} "${Z_CODEPAGE}" ${Z_SOURCES})
  add_library(${name} SHARED "${_generated}")
  set_target_properties(${name} PROPERTIES PREFIX "" SUFFIX ".so"
      LIBRARY_OUTPUT_DIRECTORY "${ZEPH_INSTALL_DIR}")
  # Pure data: no sanitizer runtime either, so that opening the library only
  # to read its version record runs no code.
  target_link_options(${name} PRIVATE -fno-sanitize=all)
endfunction()

function(zeph_embed_resources target)
  cmake_parse_arguments(Z "" "CODEPAGE" "SOURCES" ${ARGN})
  if(NOT TARGET ${target})
    message(FATAL_ERROR "zeph_embed_resources: no target '${target}'")
  endif()
  _zeph_compile_resources(_generated ${target} "${Z_CODEPAGE}" ${Z_SOURCES})
  target_sources(${target} PRIVATE "${_generated}")
endfunction()
