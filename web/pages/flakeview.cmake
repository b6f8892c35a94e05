# flakeview's page: what web/program.html.in leaves to each program.
set(FIGURE "Kohova pahulja")
set(DESCRIPTION "flakeview crta Kohovu pahulju na nivou koji izaberete; strelice, miš i prsti menjaju nivo i uvećavaju sliku.")
set(SIDE 900)
# The picture's name and saved file ({level}, {letter}: what the window
# shows), and what the curve covers as the numbers' list says it ({covered}:
# the figure).
set(PICTURE_NAME "Kohova pahulja, nivo {level}")
set(PICTURE_FILE "flakeview-nivo-{level}.png")
set(COVERED_TERM "Površina")
set(COVERED_VALUE "{covered} površine trougla")
# The name of the letter in a shared link's view; the snowflake has none.
set(LETTER_KEY "")
set(CONSOLE_LINES 6)
set(FORM_FIELDS [=[<label>Unesite nivo flakeview: <input name="level" size="8" autofocus></label>]=])
