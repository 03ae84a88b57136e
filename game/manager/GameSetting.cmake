# GameSetting: the game's named settings over the engine's settings store. Kept as its own library so
# that code needing only the settings does not pull in the rest of the managers. Included from this
# folder's CMakeLists.txt; the sources are named relative to this file.
upright_module(game_settings
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/GameSetting.cpp
  DEPS engine_prefs)
