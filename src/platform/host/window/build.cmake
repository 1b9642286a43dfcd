# The window host: SDL2, kept out of quorvane_pc so that headless programs and tests need no
# display libraries; every file of host/window is its. Xlib where SDL runs on X11: the host
# waits on the X connection and watches for the window's loss.
find_package(X11 REQUIRED)
file(GLOB window_host_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/host/window/*.cpp)
add_library(quorvane_sdl STATIC ${window_host_sources})
target_link_libraries(quorvane_sdl PUBLIC quorvane_pc SDL2::SDL2 X11::X11)
