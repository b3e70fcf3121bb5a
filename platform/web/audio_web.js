// The page's side of the audio device (audio_web.cpp): the engine hands it
// each shown frame's mix; a script processor plays it from a ring of one
// second. Browsers start sound only after the user's first key or click, so
// the audio context is made then (or at once where autoplay is allowed).
// What was handed over is summed up (frames and an FNV-1a checksum of the
// 16-bit samples, low byte first) for the page tests.
var PelkAudioLibrary = {
  $PelkAudio: {
    rate: 0,
    ring: null,
    read: 0,
    filled: 0,
    context: null,
    node: null,
    frames: 0,
    checksum: 0x811c9dc5,
    // The audio context's state when it was made: "running" once sound can be heard.
    startedAs: null,
    listeners: [],

    start: function() {
      if (PelkAudio.context || !PelkAudio.ring) {
        return;
      }
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) {
        return;
      }
      try {
        PelkAudio.context = new Context({sampleRate: PelkAudio.rate});
      } catch (error) {
        return;
      }
      var node = PelkAudio.context.createScriptProcessor(2048, 0, 2);
      node.onaudioprocess = function(event) {
        var left = event.outputBuffer.getChannelData(0);
        var right = event.outputBuffer.getChannelData(1);
        var ring = PelkAudio.ring;
        var frames = ring.length / 2;
        for (var i = 0; i < left.length; ++i) {
          if (PelkAudio.filled > 0) {
            left[i] = ring[2 * PelkAudio.read];
            right[i] = ring[2 * PelkAudio.read + 1];
            PelkAudio.read = (PelkAudio.read + 1) % frames;
            --PelkAudio.filled;
          } else {
            left[i] = right[i] = 0;
          }
        }
      };
      node.connect(PelkAudio.context.destination);
      PelkAudio.node = node;
      PelkAudio.context.resume();
      PelkAudio.startedAs = PelkAudio.context.state;
    },
  },

  pelk_audio_open__deps: ['$PelkAudio'],
  pelk_audio_open: function(rate) {
    PelkAudio.rate = rate;
    PelkAudio.ring = new Float32Array(2 * rate);
    PelkAudio.read = PelkAudio.filled = PelkAudio.frames = 0;
    PelkAudio.checksum = 0x811c9dc5;
    ['keydown', 'mousedown', 'pointerdown', 'touchstart'].forEach(function(type) {
      window.addEventListener(type, PelkAudio.start, true);
      PelkAudio.listeners.push(type);
    });
    PelkAudio.start();
    Module['pelkAudio'] = PelkAudio;
  },

  pelk_audio_push__deps: ['$PelkAudio'],
  pelk_audio_push: function(samples, frames) {
    var ring = PelkAudio.ring;
    var capacity = ring.length / 2;
    var hash = PelkAudio.checksum;
    for (var i = 0; i < 2 * frames; ++i) {
      var sample = HEAP16[(samples >> 1) + i];
      var bits = sample & 0xFFFF;
      hash = Math.imul(hash ^ (bits & 0xFF), 0x01000193) >>> 0;
      hash = Math.imul(hash ^ (bits >> 8), 0x01000193) >>> 0;
      if (i % 2 === 0 && PelkAudio.filled < capacity) {
        var at = (PelkAudio.read + PelkAudio.filled) % capacity;
        ring[2 * at] = sample / 32768;
        ring[2 * at + 1] = HEAP16[(samples >> 1) + i + 1] / 32768;
        ++PelkAudio.filled;
      }
    }
    PelkAudio.checksum = hash;
    PelkAudio.frames += frames;
  },

  pelk_audio_close__deps: ['$PelkAudio'],
  pelk_audio_close: function() {
    PelkAudio.listeners.forEach(function(type) {
      window.removeEventListener(type, PelkAudio.start, true);
    });
    PelkAudio.listeners = [];
    if (PelkAudio.node) {
      PelkAudio.node.disconnect();
      PelkAudio.node = null;
    }
    if (PelkAudio.context) {
      PelkAudio.context.close();
      PelkAudio.context = null;
    }
    PelkAudio.ring = null;
  },

  pelk_audio_checksum__deps: ['$PelkAudio'],
  pelk_audio_checksum: function() {
    return PelkAudio.checksum;
  },
};

mergeInto(LibraryManager.library, PelkAudioLibrary);
