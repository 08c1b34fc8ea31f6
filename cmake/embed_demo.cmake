# Puts the demo payroll into the host, so that `dezor init --demo` works from any folder.
file(GLOB scripts ${DEMO}/*.sql)
set(text "")
foreach(script ${scripts})
    file(READ ${script} content)
    string(APPEND text "${content}")
endforeach()
file(WRITE ${OUTPUT} "namespace dezor {\nconst char* demo_script() { return R\"demo(${text})demo\"; }\n}\n")
