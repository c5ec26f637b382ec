# The fuzz build: one libFuzzer target per reader of stored files, all checked by AddressSanitizer.
# Only the readers and what they stand on are built (no window, sound or game start-up).
add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
add_link_options(-fsanitize=address)

file(GLOB_RECURSE LUDO_FUZZ_LIB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/platform/core/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/storage/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/tween/*.cpp
  ${CMAKE_SOURCE_DIR}/src/economy/*.cpp
  ${CMAKE_SOURCE_DIR}/src/match/*.cpp
  ${CMAKE_SOURCE_DIR}/src/board/*.cpp
  ${CMAKE_SOURCE_DIR}/src/profile/*.cpp)
# Widgets and screens are not readers of stored files.
list(FILTER LUDO_FUZZ_LIB_SOURCES EXCLUDE REGEX "/(ui|UI)[A-Za-z]*\\.cpp$|/ui/[^U]|SaveBanner|CurrencyUI|ItemArt")
add_library(ludo_fuzz_core STATIC ${LUDO_FUZZ_LIB_SOURCES})
target_include_directories(ludo_fuzz_core PUBLIC ${CMAKE_SOURCE_DIR}/src)
target_compile_definitions(ludo_fuzz_core PUBLIC LUDO_VERSION="${PROJECT_VERSION}"
  LUDO_SOURCE_ASSETS="${CMAKE_SOURCE_DIR}/assets")
target_link_libraries(ludo_fuzz_core PUBLIC PkgConfig::SDL2 nlohmann_json::nlohmann_json fmt::fmt Threads::Threads)

file(GLOB LUDO_FUZZ_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/fuzz/*.cpp)
foreach(source ${LUDO_FUZZ_SOURCES})
  get_filename_component(target ${source} NAME_WE)
  add_executable(${target} ${source})
  target_link_libraries(${target} PRIVATE ludo_fuzz_core)
  target_link_options(${target} PRIVATE -fsanitize=fuzzer)
endforeach()
