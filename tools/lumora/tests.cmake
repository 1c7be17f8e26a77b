# Scripted runs of the client against the demo server it starts, each on a fresh temporary device
# folder (--fresh-device), so runs never share state.
target_link_libraries(lumora PRIVATE lumora_testing_ui)

set(lumora_scripts ${CMAKE_CURRENT_LIST_DIR}/scripts)
set(lumora_test_env "LUMORA_RESOURCES=${PROJECT_SOURCE_DIR}/resources")

# Launch, agreement, login with the demo account, the tab bar with its titles.
add_test(NAME lumora_script_login
         COMMAND lumora --fresh-device --script ${lumora_scripts}/login.lumora)

# Signed in elsewhere: the token check on return meets 1003, the alert leads back to the login.
add_test(NAME lumora_script_kick
         COMMAND lumora --fresh-device --script ${lumora_scripts}/kick.lumora)

# A build announced through the demo server's control channel reaches the next launch's version
# check; withdrawn, it does not.
add_test(NAME lumora_script_update
         COMMAND lumora --fresh-device --script ${lumora_scripts}/update.lumora)

# The fingerprint road: accept the Touch ID offer, restart, the locked tab bar opens with a good
# fingerprint.
add_test(NAME lumora_script_fingerprint
         COMMAND lumora --fresh-device --script ${lumora_scripts}/fingerprint.lumora)

# The forgotten password: phone number, demo code, new password; the new password then logs in.
add_test(NAME lumora_script_forgot_password
         COMMAND lumora --fresh-device --script ${lumora_scripts}/forgot_password.lumora)

# The branch QR scan lands on the branch's info page; the code is made for this run's demo server.
add_test(NAME lumora_script_scan
         COMMAND lumora --fresh-device --script ${lumora_scripts}/scan.lumora)

# Scrolling and pull-to-refresh on the news list; search and the "more" menu by their pictures'
# names; the menu's rows go when it folds away.
add_test(NAME lumora_script_search_and_more
         COMMAND lumora --fresh-device --script ${lumora_scripts}/search_and_more.lumora)

# An attachment downloaded by tapping its row's button, then opened by the same button in the
# preview, which shows its text and goes back.
add_test(NAME lumora_script_attachment
         COMMAND lumora --fresh-device --script ${lumora_scripts}/attachment.lumora)

# The movie player from a long video of the friend circle: pause, play and "完成".
add_test(NAME lumora_script_movie
         COMMAND lumora --fresh-device --script ${lumora_scripts}/movie.lumora)

# A double tap on "赞" sends one request.
add_test(NAME lumora_script_double_like
         COMMAND lumora --fresh-device --script ${lumora_scripts}/double_like.lumora)

# A row that goes away: the user's own row on a news item's likers list leaves when the like is
# taken back.
add_test(NAME lumora_script_unlike_row
         COMMAND lumora --fresh-device --script ${lumora_scripts}/unlike_row.lumora)

# The friend circle: like, comment, the photo browser and a category switch.
add_test(NAME lumora_script_friend_circle
         COMMAND lumora --fresh-device --script ${lumora_scripts}/friend_circle.lumora)

# A post's page: like, comment, reply, delete one's own comment, and the feed shows the same.
add_test(NAME lumora_script_post_detail
         COMMAND lumora --fresh-device --script ${lumora_scripts}/post_detail.lumora)

# The personal centre: a changed nickname shows after a restart, a larger font size, the cache
# cleared, and a changed password that the next login needs.
add_test(NAME lumora_script_me
         COMMAND lumora --fresh-device --script ${lumora_scripts}/me.lumora)

# The personal centre's lists: a follow, an un-collected row leaving, a deleted draft, feedback sent.
add_test(NAME lumora_script_my_lists
         COMMAND lumora --fresh-device --script ${lumora_scripts}/my_lists.lumora)

# The approvals: a passed and a rejected work-information post leave the pending list, an
# applicant passed with the form's first choices leaves the member list.
add_test(NAME lumora_script_approvals
         COMMAND lumora --fresh-device --script ${lumora_scripts}/approvals.lumora)

# The points screen from the me page: the level strip, the limit sentence and the tasks.
add_test(NAME lumora_script_points
         COMMAND lumora --fresh-device --script ${lumora_scripts}/points.lumora)

# The study tab: a material read for a minute of the app's clock adds the minute to its row.
add_test(NAME lumora_script_study
         COMMAND lumora --fresh-device --script ${lumora_scripts}/study.lumora)

# Activity publishing: a branch activity with two album photos is published and shows in the branch
# channel; a department activity is saved as a draft and reopened from the drafts box.
add_test(NAME lumora_script_activity_publish
         COMMAND lumora --fresh-device --script ${lumora_scripts}/activity_publish.lumora)

# The reading time's message seen as the material page closes; a branch activity with eight photos
# and a video recorded with the camera's buttons kept as a draft, published from the drafts box, its
# detail counting the video and the eight photos and playing the video.
add_test(NAME lumora_script_reading_and_activity_draft
         COMMAND lumora --fresh-device --script ${lumora_scripts}/reading_and_activity_draft.lumora)

# The interaction hub with its modules, the recent messages from the friend circle's prompt and
# their history; the count is gone once they were seen.
add_test(NAME lumora_script_interaction_messages
         COMMAND lumora --fresh-device --script ${lumora_scripts}/interaction_messages.lumora)

# The solution tabs of a mutual-help post: a tab switch, a like that shows in the likes list, a
# comment that stays.
add_test(NAME lumora_script_solutions
         COMMAND lumora --fresh-device --script ${lumora_scripts}/solutions.lumora)
# A solution with a picture given from the composer, then a supplement that lists it.
add_test(NAME lumora_script_give_solution
         COMMAND lumora --fresh-device --script ${lumora_scripts}/give_solution.lumora)
# A question asked and found in the list; a comment written on a solution's full comment list.
add_test(NAME lumora_script_ask_and_comment
         COMMAND lumora --fresh-device --script ${lumora_scripts}/ask_and_comment.lumora)

# Mutual help: a question asked, opened, answered and marked solved shows its new state in the list.
add_test(NAME lumora_script_mutual_help
         COMMAND lumora --fresh-device --script ${lumora_scripts}/mutual_help.lumora)

# A picture of the login screen, then a check that the file is a PNG.
set(lumora_shot ${CMAKE_CURRENT_BINARY_DIR}/lumora-login-shot.png)
add_test(NAME lumora_script_shot
         COMMAND ${CMAKE_COMMAND} -DLUMORA=$<TARGET_FILE:lumora> -DSCRIPT=${lumora_scripts}/shot.lumora
                 -DSHOT=${lumora_shot} -P ${lumora_scripts}/check_shot.cmake)

# The session ends with status 1 at the first failing command, naming the script's line.
add_test(NAME lumora_script_fails_on_unknown_command
         COMMAND ${CMAKE_COMMAND} -DLUMORA=$<TARGET_FILE:lumora> -DSCRIPT=${lumora_scripts}/unknown.lumora
                 "-DPATTERN=unknown.lumora:4: unknown command \"frobnicate\"" -P ${lumora_scripts}/check_failure.cmake)
add_test(NAME lumora_script_fails_on_missing_text
         COMMAND ${CMAKE_COMMAND} -DLUMORA=$<TARGET_FILE:lumora> -DSCRIPT=${lumora_scripts}/expect_missing.lumora
                 "-DPATTERN=expect_missing.lumora:[0-9]+: \"[^\"]+\" is not on screen" -P ${lumora_scripts}/check_failure.cmake)

# "back" on the first screen of a tab fails and leaves the screen as it is.
add_test(NAME lumora_script_back_fails_on_a_tabs_first_screen
         COMMAND ${CMAKE_COMMAND} -DLUMORA=$<TARGET_FILE:lumora> -DSCRIPT=${lumora_scripts}/back_first_screen.lumora
                 "-DPATTERN=back_first_screen.lumora:[0-9]+: already at the first screen" -P ${lumora_scripts}/check_failure.cmake)

add_test(NAME lumora_script_fails_on_present_text
         COMMAND ${CMAKE_COMMAND} -DLUMORA=$<TARGET_FILE:lumora> -DSCRIPT=${lumora_scripts}/expect_present.lumora
                 "-DPATTERN=expect_present.lumora:2: \"跳过\" is on screen" -P ${lumora_scripts}/check_failure.cmake)

# The notice board: an unread notice read lowers the management tab's badge (5, then 4, as the tab
# bar prints it), who has read it, the reminder and its attachment.
add_test(NAME lumora_script_notices
         COMMAND ${CMAKE_COMMAND} -DLUMORA=$<TARGET_FILE:lumora> -DSCRIPT=${lumora_scripts}/notices.lumora
                 "-DPATTERNS=管理 \\[5\\];管理 \\[4\\]" -P ${lumora_scripts}/check_output.cmake)
# A friend-circle post with a text, two album pictures and two tags, published through the password
# check, heads the feed.
add_test(NAME lumora_script_publish_post
         COMMAND lumora --fresh-device --script ${lumora_scripts}/publish_post.lumora)
# A post typed with "[微笑]" and three album pictures picked at once heads the feed, the emoticon
# drawn as its picture in the editor and in the feed.
add_test(NAME lumora_script_publish_emoticon_post
         COMMAND lumora --fresh-device --script ${lumora_scripts}/publish_emoticon_post.lumora)


# The organisation pages from the management tab: the hub, the organisation home's tabs and
# charts, the structure down to a branch's facts and QR card, the branch home's follow toggle.
add_test(NAME lumora_script_organization
         COMMAND lumora --fresh-device --script ${lumora_scripts}/organization.lumora)

# The friend circle's people and places: a like from the feed heads the liked people, a post's
# place on the map, the place picker around a set position, by keyword and without a position, and
# the accept list.
add_test(NAME lumora_script_places
         COMMAND lumora --fresh-device --script ${lumora_scripts}/places.lumora)
# The management tools' statistics: the dues calculator's result to the cent, the rankings switched
# to another period and unit and searched by name, a unit's form opening its leaders' attendance.
add_test(NAME lumora_script_statistics
         COMMAND lumora --fresh-device --script ${lumora_scripts}/statistics.lumora)
# Quick changes: the rankings' kind changed twice in a row show the second kind's rows; the leaders'
# attendance tapped twice on its retry placeholder lists each leader once (no row twice in the screen
# the run prints).
add_test(NAME lumora_script_quick_changes
         COMMAND ${CMAKE_COMMAND} -DLUMORA=$<TARGET_FILE:lumora> -DSCRIPT=${lumora_scripts}/quick_changes.lumora
                 "-DPATTERN=(王书记|李副书记|张委员) : [0-9]+" "-DTEXTS=王书记 :;李副书记 :;张委员 :"
                 -P ${lumora_scripts}/check_at_most_once.cmake)

# The screens that only these runs reach, for the gallery (make gallery): the questionnaires, the
# study videos and office, the personal centre's and the management tools' other pages, the
# department form's task picker, a solution's comments, the search's further pages, the profile's
# image crop, the friend circle's short video full screen and its home's page on its own, and the
# registered screens no other screen opens.
foreach(script questionnaire study_videos me_pages management_pages activity_tasks solution_comments
               information_pages image_crop short_video friend_circle_page unopened_screens)
  add_test(NAME lumora_script_${script}
           COMMAND lumora --fresh-device --script ${lumora_scripts}/${script}.lumora)
endforeach()

# The gallery mode: the login run's screens pictured, each with its storyboard identifier (the
# launch screen, made in code, with its class) and the line after which it first showed; the list
# of registered screens beside them.
add_test(NAME lumora_script_gallery
         COMMAND ${CMAKE_COMMAND} -DLUMORA=$<TARGET_FILE:lumora> -DSCRIPT=${lumora_scripts}/login.lumora
                 -DGALLERY=${CMAKE_CURRENT_BINARY_DIR}/lumora-gallery
                 "-DREGISTERED=\"storyboard\": \"Debug\",\n *\"identifier\": \"VQDebugViewController\""
                 "-DPATTERNS=\"screen\":{\"class\":\"VQLaunchViewController\"}[^\n]*\"line\":4,;\"identifier\":\"LoginViewController\"[^\n]*\"line\":5,\"command\":\"wait 4\";\"identifier\":\"VQInformationViewController\"[^\n]*\"identifier\":\"VQMainTabBarViewController\";\"identifier\":\"VQMeViewController\"[^\n]*\"line\":35,\"command\":\"tab 5\""
                 -P ${lumora_scripts}/check_gallery.cmake)

# A screen reached with the network switched off is noted so; one reached with it on is not.
add_test(NAME lumora_script_gallery_offline
         COMMAND ${CMAKE_COMMAND} -DLUMORA=$<TARGET_FILE:lumora> -DSCRIPT=${lumora_scripts}/offline_start.lumora
                 -DGALLERY=${CMAKE_CURRENT_BINARY_DIR}/lumora-gallery-offline
                 "-DREGISTERED=\"identifier\": \"LoginViewController\""
                 "-DPATTERNS=\"identifier\":\"LoginViewController\"[^\n]*\"line\":4,\"command\":\"wait 4\",\"offline\":true;\"identifier\":\"VQInformationViewController\"[^\n]*\"command\":\"tap [^\"]*\"}"
                 -P ${lumora_scripts}/check_gallery.cmake)

# Every script runs with the same environment and time limit.
get_property(lumora_script_tests DIRECTORY PROPERTY TESTS)
list(FILTER lumora_script_tests INCLUDE REGEX "^lumora_script_")
set_tests_properties(${lumora_script_tests} PROPERTIES ENVIRONMENT "${lumora_test_env}" TIMEOUT 180)
# A run takes some seconds to start the app and its demo server under the sanitizers and about a
# quarter of a second per command: that estimate starts the longest scripts first, before the short
# single cases (a fresh build has no record of their times), so that none is left running alone at
# the end of the suite.
foreach(test ${lumora_script_tests})
  string(REGEX REPLACE "^lumora_script_" "" script ${test})
  set(commands 20)
  if(EXISTS ${lumora_scripts}/${script}.lumora)
    file(STRINGS ${lumora_scripts}/${script}.lumora lines REGEX "^[ \t]*[^# \t]")
    list(LENGTH lines commands)
  endif()
  math(EXPR seconds "5 + ${commands} / 4")
  set_tests_properties(${test} PROPERTIES COST ${seconds})
endforeach()

# The busiest (CPU time) and longest (wall time) turns of the main thread, with the handler each ran
# (a reply named by its request, not by the engine's line that delivers it), forgotten on request;
# the launch's figures at the end.
add_test(NAME lumora_script_turns
         COMMAND ${CMAKE_COMMAND} -DLUMORA=$<TARGET_FILE:lumora> -DSCRIPT=${lumora_scripts}/turns.lumora
                 -DARGS=--report-on-exit
                 "-DPATTERNS=turns: [1-9][0-9]* since the last reset, [0-9.]+ ms of CPU \\([0-9.]+ ms of wall time\\)\\; busiest [0-9.]+ ms of CPU, longest [0-9.]+ ms of wall time\nbusiest: +CPU ms +wall ms  handler\n;  the application's launch\n;longest:\n +[0-9.]+ +[0-9.]+  [^\n]+\n;turns: forgotten;busiest:;  reply to GET /download/rule\\.php\n;longest:;turns: forgotten;turns: 0 since the last reset;report: first screen [0-9]+ ms after exec, [0-9.]+ ms after main\\(\\);report: peak RSS [0-9.]+ MiB"
                 -P ${lumora_scripts}/check_output.cmake)

# The app starts before the demo server it runs listens (the stand-in server waits for the store the
# app makes on its turn after the first screen): the first requests wait for the server and are
# answered.
add_test(NAME lumora_script_late_server
         COMMAND ${CMAKE_COMMAND} -DLUMORA=$<TARGET_FILE:lumora> -DSCRIPT=${lumora_scripts}/late_server.lumora
                 -DSERVER=$<TARGET_FILE:lumora-demo-server> -DDEVICE=${CMAKE_CURRENT_BINARY_DIR}/lumora-late-server-device
                 -DFLAG=Application/Documents/default.sqlite -P ${lumora_scripts}/check_late_server.cmake)
set_tests_properties(lumora_script_turns lumora_script_late_server PROPERTIES ENVIRONMENT "${lumora_test_env}" TIMEOUT 180)
