# The fuzz build: one libFuzzer target per reader of stored files, all checked by AddressSanitizer.
# The fuzz targets link only what the readers stand on (no window, sound or game start-up).
add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
add_link_options(-fsanitize=address)

file(GLOB_RECURSE LUDO_FUZZ_LIB_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(REMOVE_ITEM LUDO_FUZZ_LIB_SOURCES ${CMAKE_SOURCE_DIR}/src/main.cpp)
# The screens read no stored file.
list(FILTER LUDO_FUZZ_LIB_SOURCES EXCLUDE REGEX "/src/(economy|lobby|profile)/ui/")
add_library(ludo_fuzz_core STATIC ${LUDO_FUZZ_LIB_SOURCES})
target_include_directories(ludo_fuzz_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(ludo_fuzz_core PUBLIC LUDO_VERSION="${PROJECT_VERSION}"
  LUDO_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
target_link_libraries(ludo_fuzz_core PUBLIC PkgConfig::SDL2 PkgConfig::CURL nlohmann_json::nlohmann_json fmt::fmt
  Threads::Threads)

file(GLOB LUDO_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/fuzz/*.cpp)
foreach(source ${LUDO_FUZZ_SOURCES})
  get_filename_component(target ${source} NAME_WE)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ludo_fuzz_core)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
endforeach()
