# A cross build still runs the build's own tools (tools/) on the build
# machine: they are built natively in a project of their own, with the build
# machine's compiler and libraries (FreeType), and stand here as imported
# programs of the same names. The sub-build is run on every build, so a
# change to a tool is picked up; when nothing changed it does nothing.
include(ExternalProject)
set(UZU15_NATIVE_TOOLS_DIR ${CMAKE_BINARY_DIR}/native-tools)
# The Windows end-to-end tests close windows with wm_close and draw the
# screens they expect with draw_cells; the page's tests run in a browser and
# need neither.
if(WIN32 AND UZU15_TESTS)
  set(e2e_tools ON)
else()
  set(e2e_tools OFF)
endif()
ExternalProject_Add(native_build_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools
  BINARY_DIR ${UZU15_NATIVE_TOOLS_DIR}
  # No toolchain file is handed on: this is the build machine's compiler.
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DUZU15_ICON_GEN=ON -DUZU15_E2E_TOOLS=${e2e_tools}
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  BUILD_BYPRODUCTS ${UZU15_NATIVE_TOOLS_DIR}/kanji_rom_gen ${UZU15_NATIVE_TOOLS_DIR}/icon_gen
                   ${UZU15_NATIVE_TOOLS_DIR}/cp932_table_gen ${UZU15_NATIVE_TOOLS_DIR}/wm_close
                   ${UZU15_NATIVE_TOOLS_DIR}/draw_cells)

foreach(tool kanji_rom_gen icon_gen cp932_table_gen)
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${UZU15_NATIVE_TOOLS_DIR}/${tool})
  add_dependencies(${tool} native_build_tools)
endforeach()
