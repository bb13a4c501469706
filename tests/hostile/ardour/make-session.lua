-- Builds the end-to-end session in a headless Ardour on the dummy backend: records a
-- stereo take from the backend's sine generator, then saves one snapshot per setting of
-- Quellarn that the renders compare. Run by ardour7-lua; paths come from the environment.

local sessionDir = assert (os.getenv ("QUELLARN_SESSION_DIR"))
local pluginDir = assert (os.getenv ("QUELLARN_LXVST_DIR"))
local sampleRate = 44100
local tempo = 96

local function say (...) print (...) io.stdout:flush () end
local function fail (message) say ("FAIL: " .. message) os.exit (1) end
local function seconds (s) ARDOUR.LuaAPI.usleep (math.floor (s * 1000000)) end

ARDOUR.config ():set_hide_dummy_backend (false)
ARDOUR.config ():set_plugin_path_lxvst (pluginDir)

local backend = AudioEngine:set_backend ("None (Dummy)", "", "")
if not backend then fail ("no dummy backend") end
backend:set_device_name ("Sine Wave")
backend:set_sample_rate (sampleRate)
if AudioEngine:start (false) ~= 0 then fail ("the engine did not start") end

local quellarnId
for p in ARDOUR.LuaAPI.list_plugins ():iter () do
    if p.name == "Quellarn" and p.type == ARDOUR.PluginType.LXVST then quellarnId = p.unique_id end
end
if not quellarnId then fail ("Ardour does not list Quellarn (stale plug-in cache?)") end

if not create_session (sessionDir, "e2e", sampleRate) then fail ("could not create the session") end

local map = Temporal.TempoMap.write_copy ()
map:set_tempo (Temporal.Tempo (tempo, tempo, 4), Temporal.timepos_t (0))
Temporal.TempoMap.update (map)

local track = Session:new_audio_track (2, 2, nil, 1, "Quellarn", ARDOUR.PresentationInfo.max_order,
                                       ARDOUR.TrackMode.Normal, true):front ()

-- Records on one track for a while, from where the transport stands.
local function record (onTrack, duration)
    onTrack:rec_enable_control ():set_value (1, PBD.GroupControlDisposition.NoGroup)
    Session:maybe_enable_record (false)
    Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
    seconds (duration)
    Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
    seconds (1.0)
    onTrack:rec_enable_control ():set_value (0, PBD.GroupControlDisposition.NoGroup)
    Session:disable_record (false, false)
end

-- The take: about 2.5 s of the backend's stereo sine.
record (track, 2.5)

local range = Session:locations ():session_range_location ()
if not range or track:playlist ():region_list ():size () ~= 1 then fail ("the take was not recorded") end
say ("take", range:start ():samples (), range:_end ():samples ())

-- Plays the take from its start for a while and returns the track's output peak in dB.
local function playAndMeter ()
    Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, ARDOUR.TransportRequestSource.TRS_UI)
    seconds (0.3)
    track:peak_meter ():reset_max ()
    Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
    seconds (1.0)
    local peak = track:peak_meter ():meter_level (0, ARDOUR.MeterType.MeterMaxPeak)
    Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
    seconds (0.3)
    return peak
end

local function snapshot (name) Session:save_state (name, false, false, false, false, false) end

local inputPeak = playAndMeter ()
snapshot ("input")

local quellarn = ARDOUR.LuaAPI.new_plugin (Session, quellarnId, ARDOUR.PluginType.LXVST, "")
if quellarn:isnil () then fail ("Ardour could not instantiate Quellarn") end
track:add_processor_by_index (quellarn, 0, nil, true)

local function set (index, value)
    if not ARDOUR.LuaAPI.set_processor_param (quellarn, index, value) then fail ("could not set parameter " .. index) end
end

-- Parameter indices and normalised values of the settings below.
local fxStep0, dwStep0, metalizerFeedback, reduction = 3, 22, 56, 59
local fxMetalizer, fxReducer = 2 / 3, 1.0

local function setSteps (first, valueOfStep)
    for k = 0, 15 do set (first + k, valueOfStep (k)) end
end

-- All dry/wet steps at 0: the input must come out unchanged.
setSteps (dwStep0, function () return 0 end)
local dryPeak = playAndMeter ()
snapshot ("dry")

-- Fully wet metalizer with feedback.
setSteps (fxStep0, function () return fxMetalizer end)
set (metalizerFeedback, 0.5)
setSteps (dwStep0, function () return 1 end)
snapshot ("metalizer")

-- Fully wet reducer at its longest hold.
setSteps (fxStep0, function () return fxReducer end)
set (reduction, 1.0)
local wetPeak = playAndMeter ()
snapshot ("reducer")

-- Even dry/wet steps dry, odd ones wet: the pattern must follow Ardour's tempo.
setSteps (dwStep0, function (k) return k % 2 end)
snapshot ("pattern")

-- Ardour's bypass of the same wet setting by deactivating the plug-in.
quellarn:deactivate ()
snapshot ("bypass")
quellarn:activate ()

-- Ardour's bypass button, which for a plug-in that can bypass itself keeps it running
-- and switches its bypass on. Ardour keeps that out of the session file, so a second
-- track records the first one's output while it plays bypassed.
local capture = Session:new_audio_track (2, 2, nil, 1, "Capture", ARDOUR.PresentationInfo.max_order,
                                         ARDOUR.TrackMode.Normal, false):front ()
for c = 0, 1 do
    capture:input ():audio (c):disconnect_all ()
    capture:input ():audio (c):connect (track:output ():audio (c):name ())
end
capture:output ():audio (0):disconnect_all ()
capture:output ():audio (1):disconnect_all ()

quellarn:to_insert ():enable (false)
Session:request_locate (0, false, ARDOUR.LocateTransportDisposition.MustStop, ARDOUR.TransportRequestSource.TRS_UI)
seconds (0.3)
record (capture, 2.0)
quellarn:to_insert ():enable (true)
if capture:playlist ():region_list ():size () ~= 1 then fail ("the bypassed output was not recorded") end

-- A distinct value for every parameter, for the save and reopen round trip.
for i = 0, 84 do set (i, ((i * 37) % 97 + 1) / 100) end
snapshot ("state")

say (string.format ("meter input %.2f dB, dry %.2f dB, wet %.2f dB", inputPeak, dryPeak, wetPeak))
if not (inputPeak > -40) then fail ("the take is silent while rolling") end
if math.abs (dryPeak - inputPeak) > 0.5 then fail ("with every dry/wet step at 0 the track's level changed") end
if not (wetPeak > -40) then fail ("the wet reducer silenced the track") end

close_session ()
say ("session done")
