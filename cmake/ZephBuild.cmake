# Shared build rules: one static library per source folder, deliverables in the
# install image, one GoogleTest program per test folder.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
  set(CMAKE_C_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
  set(CMAKE_CXX_COMPILER_LAUNCHER "${CCACHE_PROGRAM}")
endif()

# Static libraries are thin archives: they name their objects instead of
# copying them, which keeps a build folder (and each extra work tree's) about
# 40% smaller.
foreach(_lang C CXX)
  set(CMAKE_${_lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${_lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${_lang}_ARCHIVE_FINISH "<CMAKE_RANLIB> <TARGET>")
endforeach()

# Links run a few at a time: each sanitized test program holds most of the
# system, and as many links as cores at once outgrow the machine's memory
# (the linker is killed). One link per 4 GB.
cmake_host_system_information(RESULT _zeph_mem_mb QUERY TOTAL_PHYSICAL_MEMORY)
math(EXPR _zeph_links "${_zeph_mem_mb} / 4096")
if(_zeph_links LESS 1)
  set(_zeph_links 1)
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS zeph_link=${_zeph_links})
set(CMAKE_JOB_POOL_LINK zeph_link)

# The install image: the program, its shared libraries, resource libraries and
# settings, laid out as the system expects beside its program file.
set(ZEPH_INSTALL_DIR "${CMAKE_BINARY_DIR}/install" CACHE INTERNAL "")
file(MAKE_DIRECTORY "${ZEPH_INSTALL_DIR}")

# Narrow literals are code page 950 bytes, as on the terminal's Windows build.
add_compile_options(-fexec-charset=CP950 -Wall -Wextra -Wno-unused-parameter
                    -Wno-missing-field-initializers
                    # A CString passed through "..." would not arrive as its text pointer.
                    -Werror=conditionally-supported)
# Programs export their symbols for the libraries they load (peloWend narrows
# this to what its libraries name: app/CMakeLists.txt).
add_link_options(-rdynamic)
# Relative relocations packed (DT_RELR): the program's 75,000 of them take
# 11 KB instead of 1.8 MB that the loader reads at every start.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" ZEPH_HAVE_PACKED_RELOCS)
if(ZEPH_HAVE_PACKED_RELOCS)
  add_link_options("-Wl,-z,pack-relative-relocs")
endif()

# Warnings are errors for everything the project builds (system headers come
# in through -isystem and stay quiet).
option(ZEPH_WERROR "Treat compiler warnings as errors" ON)
if(ZEPH_WERROR)
  add_compile_options(-Werror)
endif()
# g++ before 12.3 reports overlapping copies inside std::string at -O2 where
# there are none (GCC bugs 105329 and 105651: short literals assigned,
# literal + string); optimised builds leave that one check to later compilers.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 12.3
   AND CMAKE_BUILD_TYPE MATCHES "^(Release|RelWithDebInfo|MinSizeRel)$")
  add_compile_options(-Wno-restrict)
endif()

if(ZEPH_SANITIZE)
  # -O1 keeps sanitized test runs quick while the stacks stay readable.
  add_compile_options(-O1 -g -fsanitize=address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # The leak check's settings and system-library suppressions, linked into
  # every sanitized program (the terminal and the test programs alike).
  file(READ "${CMAKE_SOURCE_DIR}/cmake/lsan.supp" ZEPH_LSAN_SUPPRESSIONS)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/cmake/lsan.supp")
  configure_file("${CMAKE_SOURCE_DIR}/cmake/LeakSuppressions.cpp.in"
                 "${CMAKE_BINARY_DIR}/sanitizer/LeakSuppressions.cpp" @ONLY)
  add_library(zeph_lsan_settings OBJECT "${CMAKE_BINARY_DIR}/sanitizer/LeakSuppressions.cpp")
  # Frames are named by a symbolizer program, module by module, as a report
  # needs them (cmake/SanitizerSymbolizer.cpp.in): the runtime's own symbolizer
  # would read the program's whole debug information at every exit with a
  # suppressed leak.
  find_program(ZEPH_LLVM_SYMBOLIZER llvm-symbolizer)
  if(ZEPH_LLVM_SYMBOLIZER)
    set(_zeph_symbolizer "ZEPH_SYMBOLIZER=\"${ZEPH_LLVM_SYMBOLIZER}\"" ZEPH_SYMBOLIZER_GNU)
  elseif(CMAKE_ADDR2LINE)
    set(_zeph_symbolizer "ZEPH_SYMBOLIZER=\"${CMAKE_ADDR2LINE}\"")
  endif()
  if(_zeph_symbolizer)
    configure_file("${CMAKE_SOURCE_DIR}/cmake/SanitizerSymbolizer.cpp.in"
                   "${CMAKE_BINARY_DIR}/sanitizer/SanitizerSymbolizer.cpp" COPYONLY)
    target_sources(zeph_lsan_settings PRIVATE "${CMAKE_BINARY_DIR}/sanitizer/SanitizerSymbolizer.cpp")
    set_source_files_properties("${CMAKE_BINARY_DIR}/sanitizer/SanitizerSymbolizer.cpp" PROPERTIES
        COMPILE_OPTIONS "-fno-sanitize=all;-fno-tree-loop-distribute-patterns"
        COMPILE_DEFINITIONS "${_zeph_symbolizer}")
  endif()
endif()

# The test build checks the class library's preconditions: ASSERT aborts there.
# Release builds compile the checks out and keep returning FALSE on failures.
if(ZEPH_SANITIZE OR CMAKE_BUILD_TYPE STREQUAL "Debug")
  add_compile_definitions(_DEBUG)
endif()

set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)

# zeph_library(<target> [SOURCES ...] [INCLUDE <dir>...] [DEPS ...])
# Sources default to every .cpp below src/ (or the folder itself).
function(zeph_library target)
  cmake_parse_arguments(Z "" "" "SOURCES;INCLUDE;DEPS" ${ARGN})
  if(NOT Z_SOURCES)
    file(GLOB_RECURSE Z_SOURCES CONFIGURE_DEPENDS
         "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.c")
  endif()
  add_library(${target} STATIC ${Z_SOURCES})
  if(NOT Z_INCLUDE)
    set(Z_INCLUDE "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  target_include_directories(${target} PUBLIC ${Z_INCLUDE})
  target_link_libraries(${target} PUBLIC ${Z_DEPS})
endfunction()

# A shared library of the install image, loaded by name as "<name>.dll" -> <name>.so.
function(zeph_shared target)
  cmake_parse_arguments(Z "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${target} SHARED ${Z_SOURCES})
  set_target_properties(${target} PROPERTIES PREFIX "" SUFFIX ".so"
      LIBRARY_OUTPUT_DIRECTORY "${ZEPH_INSTALL_DIR}")
  target_link_libraries(${target} PRIVATE ${Z_DEPS})
endfunction()

# zeph_test(<target> [SOURCES ...] [DEPS ...] [ENVIRONMENT ...]): sources default to the
# folder's .cpp files; ENVIRONMENT: NAME=value settings each of its tests runs with.
function(zeph_test target)
  cmake_parse_arguments(Z "" "" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  if(NOT Z_SOURCES)
    file(GLOB Z_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(NOT Z_SOURCES)
    return()
  endif()
  add_executable(${target} ${Z_SOURCES})
  target_link_libraries(${target} PRIVATE zeph_testsupport ${Z_DEPS})
  if(ZEPH_SANITIZE)
    target_link_libraries(${target} PRIVATE zeph_lsan_settings)
  endif()
  target_compile_definitions(${target} PRIVATE
      ZEPH_TEST_INSTALL_DIR="${ZEPH_INSTALL_DIR}"
      ZEPH_TEST_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
      ZEPH_TEST_BINARY_DIR="${CMAKE_CURRENT_BINARY_DIR}")
  # Each test program holds most of the system: its debug sections are kept
  # (sanitizer stacks read them) but compressed, or the test build outgrows the disk.
  target_link_options(${target} PRIVATE -Wl,--compress-debug-sections=zlib)
  if(Z_ENVIRONMENT)
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${Z_ENVIRONMENT}")
  else()
    gtest_discover_tests(${target} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60)
  endif()
endfunction()

function(zeph_bench target)
  cmake_parse_arguments(Z "" "" "SOURCES;DEPS" ${ARGN})
  if(ZEPH_SANITIZE)
    # A sanitized build times nothing worth reading, and each linked benchmark
    # holds the whole instrumented system (12 GB for all of them): there they
    # are compiled, so they keep building, and a Release build links and runs them.
    add_library(${target} OBJECT ${Z_SOURCES})
    target_link_libraries(${target} PRIVATE benchmark::benchmark ${Z_DEPS})
    return()
  endif()
  add_executable(${target} ${Z_SOURCES})
  target_link_libraries(${target} PRIVATE benchmark::benchmark ${Z_DEPS})
  # Benchmarks time code and are not debugged: without their debug sections
  # each is a quarter of the program's size.
  target_link_options(${target} PRIVATE -Wl,--strip-debug)
endfunction()
