# One static library per subsystem folder; every source file in the folder
# (and its sub-folders) belongs to it, so adding a window needs no edit here.
#
#   zeplano_subsystem(<name> [DEPENDS <lower subsystem> ...])
#
# declares the library zp_<name> and the subsystems whose headers it
# includes. The code depends one way: a subsystem may only depend on those
# before it in ZEPLANO_SUBSYSTEMS (see scripts/check_layers.sh, run by ctest,
# which checks the includes likewise). Without DEPENDS a subsystem depends
# on every subsystem before it; a subsystem whose folder has no source yet
# makes no library and is skipped by the others' DEPENDS.

function(zeplano_subsystem name)
  cmake_parse_arguments(PARSE_ARGV 1 ZS "" "" "DEPENDS")
  list(FIND ZEPLANO_SUBSYSTEMS ${name} livello)
  if(livello EQUAL -1)
    message(FATAL_ERROR "Subsystem ${name} is not in ZEPLANO_SUBSYSTEMS")
  endif()
  if(NOT DEFINED ZS_DEPENDS)
    list(SUBLIST ZEPLANO_SUBSYSTEMS 0 ${livello} ZS_DEPENDS)
  endif()
  set(libs "")
  foreach(dep IN LISTS ZS_DEPENDS)
    list(FIND ZEPLANO_SUBSYSTEMS ${dep} livello_dep)
    if(livello_dep EQUAL -1 OR NOT livello_dep LESS livello)
      message(FATAL_ERROR "Subsystem ${name} may only depend on subsystems before it in ZEPLANO_SUBSYSTEMS, not on ${dep}")
    endif()
    if(TARGET zp_${dep})
      list(APPEND libs zp_${dep})
    endif()
  endforeach()

  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp ${CMAKE_SOURCE_DIR}/src/${name}/*.h)
  list(FILTER srcs EXCLUDE REGEX "/src/${name}/.*_main\\.cpp$")
  set(has_cpp FALSE)
  foreach(f IN LISTS srcs)
    if(f MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(NOT has_cpp)
    return()
  endif()
  add_library(zp_${name} STATIC ${srcs})
  target_include_directories(zp_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  if(libs)
    target_link_libraries(zp_${name} PUBLIC ${libs})
  else()
    target_link_libraries(zp_${name} PUBLIC
      Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::SerialPort
      PkgConfig::SQLITE3 PkgConfig::LIBZIP PkgConfig::XLSXWRITER PkgConfig::ZLIB)
  endif()
  # -Wno-psabi: the vectors of the share computation are passed between
  # inlined functions of one file, never across the library's interface.
  target_compile_options(zp_${name} PRIVATE -Wall -Wextra -Wno-unused-parameter -Wno-psabi)
  # Unity build: the sources of a subsystem compile in batches, which
  # keeps a clean build short as the program grows. Helpers private to one
  # source file must therefore have names unique within their subsystem.
  # A batch spends some 7 s of CPU on the headers before its first file and
  # about 0.6 s on each file (units library): 16 files in one batch took
  # 17 s, the same in two batches of 8 took 24 s.
  set_target_properties(zp_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  zeplano_pch(zp_${name})
endfunction()

# With ZEPLANO_PCH, `target` compiles with the precompiled src/pch.h (one
# header file built once, by zp_platform). Off by default: with GCC, every
# translation unit that loads the 300 MB header pays some 8 s of CPU before
# its first line (an empty file takes 0.1 s without it), more than parsing
# the Qt headers it actually includes; a unity batch of the library builds
# about a quarter faster without it, and the build no longer makes the header.
function(zeplano_pch target)
  if(NOT ZEPLANO_PCH)
    return()
  endif()
  if(target STREQUAL "zp_platform")
    target_precompile_headers(zp_platform PRIVATE ${CMAKE_SOURCE_DIR}/src/pch.h)
  else()
    target_precompile_headers(${target} REUSE_FROM zp_platform)
  endif()
endfunction()

# Links `target` (a test or benchmark program) with the subsystem libraries
# whose headers the given sources include ("units/VISPROP.h" -> zp_units),
# plus `own` when given; each library brings those below it. The sources are
# read again whenever one of them changes.
function(zeplano_link_used target own)
  set(libs "")
  if(own AND TARGET zp_${own})
    list(APPEND libs zp_${own})
  endif()
  foreach(f IN LISTS ARGN)
    file(STRINGS ${f} righe REGEX "^[ \t]*#[ \t]*include[ \t]*\"[A-Za-z0-9_]+/")
    foreach(riga IN LISTS righe)
      string(REGEX REPLACE "^[^\"]*\"([A-Za-z0-9_]+)/.*$" "\\1" sub "${riga}")
      if(TARGET zp_${sub})
        list(APPEND libs zp_${sub})
      endif()
    endforeach()
  endforeach()
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${ARGN})
  list(REMOVE_DUPLICATES libs)
  target_link_libraries(${target} PRIVATE ${libs})
endfunction()
