# flakeview's page: what web/program.html.in leaves to each program.
set(FIGURE "Kohova pahulja")
set(DESCRIPTION "flakeview crta Kohovu pahulju na nivou koji izaberete; strelice, miš i prsti menjaju nivo i uvećavaju sliku.")
set(SIDE 900)
set(CONSOLE_LINES 6)
set(FORM_FIELDS [=[<label>Unesite nivo flakeview: <input name="level" size="8" autofocus></label>]=])
