# Each library of src/ linked on its own into a shared object that may leave
# no symbol undefined, against only the libraries it may use. A call across a
# seam the wrong way (the game calling a host or a front end, the platform
# layer calling a front end, the command line or the game, a host calling
# anything but the platform layer) then fails the build, where a program,
# which links everything, would link all the same. Included from src/ once
# its libraries are defined: on Linux a shared object with -z defs, on
# Windows a DLL, which may never leave a symbol undefined.
#
# On Linux the objects are compiled position-independent for it. Only the
# trees with the tests do this; the programs that get installed are built as
# before.

# uzu15_link_check(LIBRARY [USES item...]): LIBRARY's objects, alone, linked
# against USES: other checks' shared objects, or libraries of other projects.
function(uzu15_link_check library)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "USES")
  set_property(TARGET ${library} PROPERTY POSITION_INDEPENDENT_CODE ON)
  set(check ${library}_link_check)
  add_library(${check} SHARED $<TARGET_OBJECTS:${library}>)
  target_link_libraries(${check} PRIVATE ${arg_USES})
  target_link_options(${check} PRIVATE -Wl,--no-undefined)
  set_target_properties(${check} PROPERTIES LINKER_LANGUAGE CXX
                        LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link_checks
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link_checks
                        ARCHIVE_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/link_checks)
endfunction()

if(WIN32)
  set(host uzu15_host_windows)
else()
  set(host uzu15_host_posix)
endif()

# The platform layer calls the host services (platform/host.h), which any host
# implements: this system's are linked into it, their symbols kept inside, so
# that the layers above cannot reach a host through it.
uzu15_link_check(uzu15_platform USES $<TARGET_FILE:${host}>)
target_link_options(uzu15_platform_link_check PRIVATE -Wl,--exclude-libs,$<TARGET_FILE_NAME:${host}>)
add_dependencies(uzu15_platform_link_check ${host})

uzu15_link_check(${host} USES uzu15_platform_link_check)
uzu15_link_check(uzu15_game USES uzu15_platform_link_check)
uzu15_link_check(uzu15_options USES uzu15_platform_link_check)
uzu15_link_check(uzu15_headless USES uzu15_platform_link_check)
# A front end also calls its system's host services (the clock).
# The accessibility bridge knows neither the platform layer nor the game,
# nor X: only ATK and its AT-SPI bridge.
if(TARGET uzu15_atspi)
  uzu15_link_check(uzu15_atspi USES PkgConfig::ATK_BRIDGE Threads::Threads)
endif()
if(TARGET uzu15_sdl)
  uzu15_link_check(uzu15_sdl
    USES uzu15_platform_link_check uzu15_host_posix_link_check uzu15_atspi_link_check PkgConfig::SDL2 X11::X11)
endif()
if(TARGET uzu15_win32)
  uzu15_link_check(uzu15_win32 USES uzu15_platform_link_check uzu15_host_windows_link_check imm32)
endif()
