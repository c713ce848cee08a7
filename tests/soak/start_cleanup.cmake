# The next start after a kill mid-write: the game removes the temporary files its writes left in
# its folder (by their exact name, only those of processes that are gone) and nothing else.
include(${CMAKE_CURRENT_LIST_DIR}/../scenarios/scenario_helpers.cmake)

scenario_copy_game()
# No process has an id this large; pid 1 always runs (another instance's write in progress).
set(stale save1.kv.tmp999999999-0 settings.cfg.tmp999999999-12 hallfame.hi.tmp999999999-3)
set(kept settings.cfg.tmp1-0 notes.tmp save2.kv.tmp999999999-0.bak)
foreach(name IN LISTS stale kept)
  file(WRITE ${WORK}/game/${name} "half a file")
endforeach()
file(WRITE ${WORK}/none.txt "")
scenario_run(${WORK}/none.txt 5 "pass 0: mode 0 -> 17")
foreach(name IN LISTS stale)
  scenario_expect_absent(${name})
endforeach()
foreach(name IN LISTS kept)
  if(NOT EXISTS ${WORK}/game/${name})
    message(FATAL_ERROR "${name} is not the game's and was removed")
  endif()
endforeach()
