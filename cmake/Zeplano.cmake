# One static library per subsystem folder; every source file in the folder
# (and its sub-folders) belongs to it, so adding a window needs no edit here.
add_library(zeplano_all INTERFACE)
set(ZEPLANO_BUILT_SUBSYSTEMS "" CACHE INTERNAL "")

function(zeplano_subsystem name)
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
  target_link_libraries(zp_${name} PUBLIC
    Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::SerialPort
    PkgConfig::SQLITE3 PkgConfig::LIBZIP PkgConfig::XLSXWRITER)
  target_compile_options(zp_${name} PRIVATE -Wall -Wextra -Wno-unused-parameter)
  # Unity build: the sources of a subsystem compile in batches, which
  # keeps a clean build short as the program grows. Helpers private to one
  # source file must therefore have names unique within their subsystem.
  set_target_properties(zp_${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  if(name STREQUAL "platform")
    target_precompile_headers(zp_platform PRIVATE ${CMAKE_SOURCE_DIR}/src/pch.h)
  else()
    target_precompile_headers(zp_${name} REUSE_FROM zp_platform)
  endif()
  set(ZEPLANO_BUILT_SUBSYSTEMS ${ZEPLANO_BUILT_SUBSYSTEMS} ${name} CACHE INTERNAL "")
endfunction()

# The subsystems call one another both ways (a card dials through the main
# window, the main window opens the card), so the program and the tests link
# all of them as one group that the linker searches until nothing is missing.
function(zeplano_link_all)
  set(libs "")
  foreach(name IN LISTS ZEPLANO_BUILT_SUBSYSTEMS)
    list(APPEND libs zp_${name})
  endforeach()
  list(JOIN libs "," group)
  target_link_libraries(zeplano_all INTERFACE "$<LINK_GROUP:RESCAN,${group}>")
endfunction()
