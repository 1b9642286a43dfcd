# The ROM font tables, converted from the console fonts when the adapter library is built.
set(QUORVANE_CONSOLE_FONTS /usr/share/consolefonts CACHE PATH "Directory of the PSF console fonts")
set(rom_fonts_cpp ${CMAKE_CURRENT_BINARY_DIR}/generated/rom_fonts.cpp)
set(rom_font_files
  ${QUORVANE_CONSOLE_FONTS}/Lat15-VGA8.psf.gz
  ${QUORVANE_CONSOLE_FONTS}/Lat15-VGA14.psf.gz
  ${QUORVANE_CONSOLE_FONTS}/Lat15-VGA16.psf.gz)
quorvane_generator(font_tool quorvane_font_tool tools/fonts/quorvane_font_tool)
add_custom_command(
  OUTPUT ${rom_fonts_cpp}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated
  COMMAND ${font_tool} ${rom_fonts_cpp}
    FONT_8X8=${QUORVANE_CONSOLE_FONTS}/Lat15-VGA8.psf.gz
    FONT_8X14=${QUORVANE_CONSOLE_FONTS}/Lat15-VGA14.psf.gz
    FONT_8X16=${QUORVANE_CONSOLE_FONTS}/Lat15-VGA16.psf.gz
  DEPENDS ${font_tool_DEPENDS} ${rom_font_files}
  COMMENT "Converting the console fonts into the video ROM glyph tables"
  VERBATIM)
target_sources(quorvane_pc PRIVATE ${rom_fonts_cpp})
