# Sets WINDOW_CAPTION, WINDOW_WIDTH and WINDOW_HEIGHT from Window.h, where the
# window takes them; the build fails if the file no longer has them one
# definition a line.
set(window_facts ${CMAKE_CURRENT_LIST_DIR}/Window.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${window_facts})
file(STRINGS ${window_facts} WINDOW_CAPTION ENCODING UTF-8
    REGEX "^inline constexpr char WindowCaption\\[\\] = \"[^\"]+\";$")
file(STRINGS ${window_facts} WINDOW_WIDTH REGEX "^inline constexpr int WindowWidth = [0-9]+;$")
file(STRINGS ${window_facts} WINDOW_HEIGHT REGEX "^inline constexpr int WindowHeight = [0-9]+;$")
if(NOT WINDOW_CAPTION OR NOT WINDOW_WIDTH OR NOT WINDOW_HEIGHT)
    message(FATAL_ERROR "${window_facts}: the caption, width and height must each be one definition a line")
endif()
string(REGEX MATCH "= \"([^\"]+)\"" WINDOW_CAPTION "${WINDOW_CAPTION}")
set(WINDOW_CAPTION "${CMAKE_MATCH_1}")
string(REGEX MATCH "= ([0-9]+)" WINDOW_WIDTH "${WINDOW_WIDTH}")
set(WINDOW_WIDTH ${CMAKE_MATCH_1})
string(REGEX MATCH "= ([0-9]+)" WINDOW_HEIGHT "${WINDOW_HEIGHT}")
set(WINDOW_HEIGHT ${CMAKE_MATCH_1})
