# pelk_run_folder(<variable> <parent>): makes a new empty folder under parent
# for one run of a script test and names it in variable. Two test runs on one
# build tree (a full run beside a repeated single test) run the same scripts
# at once; with a folder each, neither removes or rewrites the other's files.
function(pelk_run_folder variable parent)
  string(RANDOM LENGTH 12 ALPHABET 0123456789abcdefghijklmnopqrstuvwxyz name)
  while(EXISTS ${parent}/run-${name})
    string(RANDOM LENGTH 12 ALPHABET 0123456789abcdefghijklmnopqrstuvwxyz name)
  endwhile()
  file(MAKE_DIRECTORY ${parent}/run-${name})
  set(${variable} ${parent}/run-${name} PARENT_SCOPE)
endfunction()
