# The save tool behind "upright save ...": included by app/CMakeLists.txt (and by the tests that need
# it when the application is not configured), hence the guard.
if(NOT TARGET app_save_command)
  add_library(app_save_command STATIC ${CMAKE_CURRENT_LIST_DIR}/SaveCommand.cpp)
  target_link_libraries(app_save_command PUBLIC upright_options sdk_save_data engine_prefs)
endif()
