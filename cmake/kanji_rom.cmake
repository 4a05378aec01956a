# Burns the Kanji ROM's tables into the source file `output` with the
# kanji_rom_gen tool (built natively: tools/, or imported by a cross build).
set(UZU15_FONT_DIR /usr/share/fonts/X11/misc CACHE PATH "Where jiskan16.pcf.gz and 8x16rk.pcf.gz live")
function(uzu15_burn_kanji_rom output)
  set(fonts ${UZU15_FONT_DIR}/jiskan16.pcf.gz ${UZU15_FONT_DIR}/8x16rk.pcf.gz)
  add_custom_command(OUTPUT ${output} COMMAND kanji_rom_gen ${fonts} ${output}
                     DEPENDS kanji_rom_gen ${fonts} COMMENT "Burning the Kanji ROM")
endfunction()
