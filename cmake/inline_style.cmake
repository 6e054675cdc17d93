# cmake -DPAGE=index.html -DSTYLE=lantern.css -DOUT=built/index.html -P inline_style.cmake
# Writes the page with its style sheet inside it: a linked sheet holds back the page's first
# paint and its scripts by one more request.
file(READ "${PAGE}" page)
file(READ "${STYLE}" style)
set(link "<link rel=\"stylesheet\" href=\"lantern.css\">")
string(FIND "${page}" "${link}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "${PAGE} has no ${link}")
endif()
string(REPLACE "${link}" "<style>\n${style}</style>" page "${page}")
file(WRITE "${OUT}" "${page}")
