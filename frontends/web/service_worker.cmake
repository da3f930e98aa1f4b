# Writes the service worker from its template: the files the page starts
# with, and a build name that changes whenever any of them does.
#   cmake -DSITE=dir -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -DFILES=a,b,c -P service_worker.cmake
set(digests "")
set(quoted "'./'")
string(REPLACE "," ";" FILES "${FILES}")
foreach(name IN LISTS FILES)
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND digests "${name} ${digest}\n")
  string(APPEND quoted ", '${name}'")
endforeach()
string(SHA256 build "${digests}")
string(SUBSTRING ${build} 0 16 OMBRAK_BUILD)
set(OMBRAK_START_FILES ${quoted})
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
