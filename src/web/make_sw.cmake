# Writes the service worker from sw.js.in once the page's folder is complete:
# the files it keeps are the folder's own list, and its cache is named by a
# hash of those files, so any rebuild that changes one is picked up.
#   cmake -DTEMPLATE=sw.js.in -DOUTPUT=sw.js -DSTAGE=<folder> -DFILES=a|b|... -DVERSION=1.01 -P make_sw.cmake
string(REPLACE "|" ";" files "${FILES}")
set(gk_web_files "'./'")
set(hashes "")
foreach(f IN LISTS files)
  file(SHA256 ${STAGE}/${f} h)
  string(APPEND hashes "${f} ${h}\n")
  string(APPEND gk_web_files ", '${f}'")
endforeach()
string(SHA256 build "${hashes}")
string(SUBSTRING ${build} 0 12 build)
set(GK_WEB_CACHE "gorvante-keldro-${VERSION}-${build}")
configure_file(${TEMPLATE} ${OUTPUT}.new @ONLY)
# Unchanged files keep their time, so nothing after this is redone for nothing.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
