// The page's side of the canvas display device (display_web.cpp): the
// canvas and its placement, and a queue of the canvas's DOM events that the
// device reads once per frame. Sizes and positions cross in device pixels,
// so whole-factor scaling stays sharp on high-density screens.
var PelkCanvasLibrary = {
  $PelkCanvas: {
    canvas: null,
    stage: null,
    context: null,
    image: null,
    imageAddress: 0,
    events: [],
    listeners: [],
    resizeObserver: null,
    toldSize: [0, 0],
    fullscreenAsked: false,
    fullscreenPending: null,
    fullscreenAnswer: 0,
    animationFrameShown: 1,

    // Event kinds, as display_web.cpp reads them.
    KEY_DOWN: 1,
    KEY_UP: 2,
    POINTER_MOVE: 3,
    BUTTON_DOWN: 4,
    BUTTON_UP: 5,
    STAGE_RESIZED: 6,
    FOCUS_LOST: 7,
    WHEEL: 8,
    TEXT: 9,
    MOTION: 10,

    // A wheel's notch as the DOM counts it in each of its delta modes
    // (pixels, lines, pages), as the device's 120 units: browsers scroll
    // 100 pixels or 3 lines a notch.
    NOTCH_UNITS: [1.2, 40, 120],
    holdWanted: false,

    ratio: function() {
      return window.devicePixelRatio || 1;
    },

    stageSize: function() {
      var ratio = PelkCanvas.ratio();
      return [Math.round(PelkCanvas.stage.clientWidth * ratio), Math.round(PelkCanvas.stage.clientHeight * ratio)];
    },

    push: function(kind, x, y, detail, code) {
      PelkCanvas.events.push({kind: kind, x: x, y: y, detail: detail, code: code || ''});
    },

    listen: function(target, type, handler) {
      target.addEventListener(type, handler);
      PelkCanvas.listeners.push([target, type, handler]);
    },

    // The Fullscreen API needs a user's gesture: the first click or key
    // (but not an Escape, which asks to leave). In full screen the keyboard
    // lock lets Escape reach the program; holding it leaves full screen.
    askFullscreen: function() {
      if (PelkCanvas.fullscreenAsked || !PelkCanvas.stage.requestFullscreen)
        return;
      PelkCanvas.fullscreenAsked = true;
      var pending = PelkCanvas.enterFullscreen();
      PelkCanvas.fullscreenPending = pending;
      pending.catch(function() {}).then(function() {
        if (PelkCanvas.fullscreenPending === pending)
          PelkCanvas.fullscreenPending = null;
      });
    },

    enterFullscreen: function() {
      return PelkCanvas.stage.requestFullscreen().then(function() {
        if (navigator.keyboard && navigator.keyboard.lock)
          return navigator.keyboard.lock(['Escape']).catch(function() {});
      });
    },

    // The program's own switch: its answer is 1 once the page is in the
    // mode asked, 0 when the browser refused; -1 while it has not answered.
    switchFullscreen: function(on) {
      var C = PelkCanvas;
      var inFullscreen = document.fullscreenElement === C.stage;
      if (on === inFullscreen) {
        C.fullscreenAnswer = 1;
        return;
      }
      // The gesture's own request may still be on its way: a second one
      // would find the gesture spent and be refused, so its outcome answers.
      if (on && C.fullscreenPending) {
        C.fullscreenAnswer = -1;
        C.fullscreenPending.then(function() {
          C.fullscreenAnswer = document.fullscreenElement === C.stage ? 1 : 0;
        }, function() { C.fullscreenAnswer = 0; });
        return;
      }
      var asked = on ? (C.stage.requestFullscreen ? C.enterFullscreen() : null)
                     : (document.exitFullscreen ? document.exitFullscreen() : null);
      if (!asked) {
        C.fullscreenAnswer = 0;
        return;
      }
      C.fullscreenAnswer = -1;
      asked.then(function() { C.fullscreenAnswer = 1; }, function() { C.fullscreenAnswer = 0; });
    },

    onKey: function(event) {
      if (event.code !== 'Escape')
        PelkCanvas.askFullscreen();
      var kind = event.type === 'keydown' ? PelkCanvas.KEY_DOWN : PelkCanvas.KEY_UP;
      PelkCanvas.push(kind, 0, 0, event.getModifierState('NumLock') ? 1 : 0, event.code);
      // A key that types gives its character by the player's layout (a
      // named key's name is longer than one character).
      if (event.type === 'keydown' && PelkCanvas.isCharacter(event.key) && !event.metaKey &&
          !(event.ctrlKey && !event.altKey))
        PelkCanvas.push(PelkCanvas.TEXT, 0, 0, 0, event.key);
      // The program takes every key; the browser keeps its own shortcuts.
      if (!event.metaKey && !(event.ctrlKey && !event.altKey))
        event.preventDefault();
    },

    // One character: one UTF-16 unit, or a surrogate pair.
    isCharacter: function(key) {
      var first = key.length > 0 ? key.charCodeAt(0) : 0;
      return key.length === 1 || (key.length === 2 && first >= 0xD800 && first < 0xDC00);
    },

    // Positive y away from the player, as the device counts; the DOM's
    // deltaY is positive towards the player.
    onWheel: function(event) {
      var C = PelkCanvas;
      var units = C.NOTCH_UNITS[event.deltaMode] || 1.2;
      C.onPointer(event);
      C.push(C.WHEEL, Math.round(event.deltaX * units), Math.round(-event.deltaY * units), 0);
      event.preventDefault();
    },

    // Pointer events carry fractional positions, whole device pixels on any
    // screen. A button pressed while another is held comes as a move with
    // its button set; buttons holds what is down after it.
    onPointer: function(event) {
      var C = PelkCanvas;
      var kind = C.POINTER_MOVE;
      if (event.type === 'pointerdown' || event.type === 'pointerup' || (event.type !== 'wheel' && event.button >= 0)) {
        var held = event.buttons & ({0: 1, 1: 4, 2: 2, 3: 8, 4: 16}[event.button] || 0);
        kind = event.type === 'pointerdown' || (event.type === 'pointermove' && held) ? C.BUTTON_DOWN : C.BUTTON_UP;
      }
      var rect = C.stage.getBoundingClientRect();
      var ratio = C.ratio();
      C.push(kind, Math.floor((event.clientX - rect.left) * ratio), Math.floor((event.clientY - rect.top) * ratio),
             event.button);
      if (event.type === 'pointermove' && (event.movementX || event.movementY))
        C.push(C.MOTION, Math.round(event.movementX * ratio), Math.round(event.movementY * ratio), 0);
      if (event.type === 'pointerdown' && C.holdWanted && document.pointerLockElement !== C.canvas)
        C.lockPointer();
      if (event.type === 'pointerdown') {
        // Moves and the release outside the canvas still reach it while a button is held.
        C.canvas.setPointerCapture(event.pointerId);
        C.canvas.focus();
        C.askFullscreen();
        event.preventDefault();  // no text selection or focus change by the browser
      }
    },

    // Pointer Lock may need a click first: the next press asks again.
    lockPointer: function() {
      var C = PelkCanvas;
      if (!C.canvas.requestPointerLock)
        return;
      var asked = C.canvas.requestPointerLock();
      if (asked && asked.catch)
        asked.catch(function() {});
    },

    onStageResized: function() {
      var size = PelkCanvas.stageSize();
      PelkCanvas.toldSize = size;
      PelkCanvas.push(PelkCanvas.STAGE_RESIZED, size[0], size[1], 0);
    },

    // A window that lost the focus or a page that was hidden sees no more
    // releases: the device lets go of every key and button held.
    onFocusLost: function() {
      PelkCanvas.push(PelkCanvas.FOCUS_LOST, 0, 0, 0);
    },

    onVisibilityChanged: function() {
      if (document.visibilityState === 'hidden')
        PelkCanvas.onFocusLost();
    },

    // Before the page is left the program may decline: the browser then
    // asks the user whether to leave. Without a handler nothing changes.
    onBeforeUnload: function(event) {
      if (!Module['_pelk_web_close_request']()) {
        event.preventDefault();
        event.returnValue = '';
      }
    },

    // The page's own close: ends the program as leaving the page does,
    // unless its handler declines.
    requestClose: function() {
      if (Module['_pelk_web_close_request']())
        PelkCanvas.onPageLeft();
    },

    // Leaving the page ends the program at once, like closing its window.
    onPageLeft: function() {
      try {
        Module['_pelk_web_page_left']();
      } catch (e) {
        if (!(e instanceof ExitStatus))
          throw e;
      }
    },
  },

  pelk_canvas_open__deps: ['$PelkCanvas'],
  pelk_canvas_open: function(title, width, height, stage) {
    var C = PelkCanvas;
    C.canvas = Module['canvas'] || document.getElementById('canvas');
    C.stage = C.canvas && C.canvas.parentElement;
    C.context = C.canvas && C.canvas.getContext('2d', {alpha: false});
    if (!C.context)
      return 0;
    C.canvas.width = width;
    C.canvas.height = height;
    C.stage.hidden = false;
    C.image = null;
    C.events = [];
    // Titles are Latin-1 bytes.
    var text = '';
    for (var at = title; HEAPU8[at]; ++at)
      text += String.fromCharCode(HEAPU8[at]);
    if (text)
      document.title = text;

    C.listen(C.canvas, 'keydown', C.onKey);
    C.listen(C.canvas, 'keyup', C.onKey);
    C.listen(C.canvas, 'pointermove', C.onPointer);
    C.listen(C.canvas, 'pointerdown', C.onPointer);
    C.listen(C.canvas, 'pointerup', C.onPointer);
    C.listen(C.canvas, 'wheel', C.onWheel);
    C.listen(C.canvas, 'contextmenu', function(event) { event.preventDefault(); });
    C.listen(window, 'pagehide', C.onPageLeft);
    C.listen(window, 'beforeunload', C.onBeforeUnload);
    Module['pelkClose'] = C.requestClose;
    C.listen(window, 'blur', C.onFocusLost);
    C.listen(document, 'visibilitychange', C.onVisibilityChanged);
    if (typeof ResizeObserver !== 'undefined') {
      C.resizeObserver = new ResizeObserver(C.onStageResized);
      C.resizeObserver.observe(C.stage);
    }
    C.canvas.focus();

    var size = C.stageSize();
    C.toldSize = size;
    HEAP32[stage >> 2] = C.STAGE_RESIZED;
    HEAP32[(stage >> 2) + 1] = size[0];
    HEAP32[(stage >> 2) + 2] = size[1];
    return 1;
  },

  pelk_canvas_place__deps: ['$PelkCanvas'],
  pelk_canvas_place: function(x, y, width, height) {
    var ratio = PelkCanvas.ratio();
    var style = PelkCanvas.canvas.style;
    style.left = (x / ratio) + 'px';
    style.top = (y / ratio) + 'px';
    style.width = (width / ratio) + 'px';
    style.height = (height / ratio) + 'px';
  },

  // The ImageData is a view of the device's pixels in the program's memory:
  // made again only when that memory moved (it grew) or the pixels did.
  pelk_canvas_show__deps: ['$PelkCanvas'],
  pelk_canvas_show: function(rgba, width, height) {
    var C = PelkCanvas;
    if (!C.image || C.image.data.buffer !== HEAPU8.buffer || C.imageAddress !== rgba) {
      C.image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4), width, height);
      C.imageAddress = rgba;
    }
    C.context.putImageData(C.image, 0, 0);
    return 1;
  },

  // The same at the next animation frame; shown once it is put (a closed
  // canvas puts nothing).
  pelk_canvas_show_at_animation_frame__deps: ['$PelkCanvas', 'pelk_canvas_show'],
  pelk_canvas_show_at_animation_frame: function(rgba, width, height) {
    var C = PelkCanvas;
    C.animationFrameShown = 0;
    requestAnimationFrame(function() {
      if (C.context)
        _pelk_canvas_show(rgba, width, height);
      C.animationFrameShown = 1;
    });
  },

  pelk_canvas_animation_frame_shown__deps: ['$PelkCanvas'],
  pelk_canvas_animation_frame_shown: function() {
    return PelkCanvas.animationFrameShown;
  },

  pelk_canvas_visible: function() {
    return document.visibilityState === 'hidden' ? 0 : 1;
  },

  pelk_canvas_next_event__deps: ['$PelkCanvas'],
  pelk_canvas_next_event: function(out) {
    var C = PelkCanvas;
    var event = C.events.shift();
    if (!event) {
      // A new devicePixelRatio (zoom, a screen of another density) keeps the
      // stage's CSS size, so no observer fires, or fires before the ratio
      // takes: the size is looked at again once the queue is empty.
      var size = C.stageSize();
      if (size[0] === C.toldSize[0] && size[1] === C.toldSize[1])
        return 0;
      C.toldSize = size;
      event = {kind: C.STAGE_RESIZED, x: size[0], y: size[1], detail: 0, code: ''};
    }
    HEAP32[out >> 2] = event.kind;
    HEAP32[(out >> 2) + 1] = event.x;
    HEAP32[(out >> 2) + 2] = event.y;
    HEAP32[(out >> 2) + 3] = event.detail;
    stringToUTF8(event.code, out + 16, 32);
    return 1;
  },

  // The pointer registry's requests: the cursor over the canvas (0 hidden,
  // 1 shown, 2 as the page has it) and the pointer held by Pointer Lock.
  pelk_canvas_cursor__deps: ['$PelkCanvas'],
  pelk_canvas_cursor: function(shown) {
    PelkCanvas.canvas.style.cursor = shown === 0 ? 'none' : '';
  },

  pelk_canvas_hold__deps: ['$PelkCanvas'],
  pelk_canvas_hold: function(held) {
    var C = PelkCanvas;
    C.holdWanted = held !== 0;
    if (C.holdWanted)
      C.lockPointer();
    else if (document.pointerLockElement === C.canvas)
      document.exitPointerLock();
  },

  pelk_canvas_full_screen__deps: ['$PelkCanvas'],
  pelk_canvas_full_screen: function(on) {
    PelkCanvas.switchFullscreen(on !== 0);
  },

  pelk_canvas_full_screen_answer__deps: ['$PelkCanvas'],
  pelk_canvas_full_screen_answer: function() {
    return PelkCanvas.fullscreenAnswer;
  },

  pelk_canvas_close__deps: ['$PelkCanvas'],
  pelk_canvas_close: function() {
    var C = PelkCanvas;
    C.listeners.forEach(function(listener) { listener[0].removeEventListener(listener[1], listener[2]); });
    C.listeners = [];
    delete Module['pelkClose'];
    if (C.resizeObserver)
      C.resizeObserver.disconnect();
    C.resizeObserver = null;
    if (navigator.keyboard && navigator.keyboard.unlock)
      navigator.keyboard.unlock();
    C.holdWanted = false;
    if (document.pointerLockElement === C.canvas)
      document.exitPointerLock();
    if (document.fullscreenElement && document.exitFullscreen)
      document.exitFullscreen().catch(function() {});
    C.events = [];
    C.image = null;
    C.context = null;
    C.stage.hidden = true;
  },
};

mergeInto(LibraryManager.library, PelkCanvasLibrary);
