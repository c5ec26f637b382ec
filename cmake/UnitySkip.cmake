# The sanitizer build compiles the sources in batches (one translation unit per eight files). These files
# keep unnamed-namespace helpers under names that a neighbour in their batch uses too, so they are
# compiled on their own.
set_source_files_properties(
  ${CMAKE_SOURCE_DIR}/src/lobby/ui/LobbyScene.cpp
  ${CMAKE_SOURCE_DIR}/src/match/GameplayHelper.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/core/DataPaths.cpp
  ${CMAKE_SOURCE_DIR}/src/results/GameOverMenu.cpp
  ${CMAKE_SOURCE_DIR}/src/results/GameOverProfile.cpp
  ${CMAKE_SOURCE_DIR}/src/rewards/FreeCoinMenu.cpp
  ${CMAKE_SOURCE_DIR}/tests/lobby/PrizeTableTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/match/ComputerPlayerTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/match/DiceSourceTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/match/PlayerTurnTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/RenderTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/platform/SceneTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/play/emoji/EmojiTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/profile/HostileFilesTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/shell/AdsTest.cpp
  ${CMAKE_SOURCE_DIR}/tests/flows/WholeLoopFlowTest.cpp
  PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
