# fillview's page: what web/program.html.in leaves to each program.
set(FIGURE "Hilbertova kriva")
set(DESCRIPTION "fillview crta Hilbertovu krivu u jednoj od četiri orijentacije; strelice, miš i prsti menjaju nivo i uvećavaju sliku.")
set(SIDE 700)
# As in flakeview.cmake.
set(PICTURE_NAME "Hilbertova kriva, orijentacija {letter}, nivo {level}")
set(PICTURE_FILE "fillview-{letter}-nivo-{level}.png")
set(COVERED_TERM "Popunjena polja")
set(COVERED_VALUE "{covered} od celog kvadrata 6 × 6")
set(LETTER_KEY "orientation")
set(CONSOLE_LINES 13)
set(FORM_FIELDS [=[<label>Unesite orijentaciju krive:
<select name="orientation" autofocus>
<option value="L">L za levo orijentisanu krivu.</option>
<option value="R">R za desno orijentisanu krivu.</option>
<option value="U">U za gornje orijentisanu krivu.</option>
<option value="D">D za donje orijentisanu krivu.</option>
</select></label>
<label>Unesite nivo do kog zelite da kriva bude iscrtana: <input name="level" size="8"></label>]=])
