-- Reopens a snapshot, prints every Quellarn parameter as Ardour reads it back, and saves
-- the session again under another snapshot name, so the chunk Ardour writes can be read.

local sessionDir = assert (os.getenv ("QUELLARN_SESSION_DIR"))
local pluginDir = assert (os.getenv ("QUELLARN_LXVST_DIR"))
local snapshotIn = assert (os.getenv ("QUELLARN_SNAPSHOT_IN"))
local snapshotOut = assert (os.getenv ("QUELLARN_SNAPSHOT_OUT"))

local function say (...) print (...) io.stdout:flush () end
local function fail (message) say ("FAIL: " .. message) os.exit (1) end

ARDOUR.config ():set_hide_dummy_backend (false)
ARDOUR.config ():set_plugin_path_lxvst (pluginDir)
local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
backend:set_sample_rate (44100)
if AudioEngine:start (false) ~= 0 then fail ("the engine did not start") end

if not load_session (sessionDir, snapshotIn) then fail ("could not load " .. snapshotIn) end

local quellarn
for route in Session:get_routes ():iter () do
    local i = 0
    while true do
        local proc = route:nth_plugin (i)
        if proc:isnil () then break end
        if proc:name () == "Quellarn" then quellarn = proc end
        i = i + 1
    end
end
if not quellarn then fail ("the reopened session has no Quellarn") end

for i = 0, 84 do
    local value = ARDOUR.LuaAPI.get_processor_param (quellarn, i, true)
    say (string.format ("param %d %.9g", i, value))
end

Session:save_state (snapshotOut, false, false, false, false, false)
close_session ()
say ("reopen done")
