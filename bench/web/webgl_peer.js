// The bench's peer for the canvas device's drawing step: the frame's own
// bytes (b, g, r, 0 in memory) uploaded as a WebGL texture, with no
// conversion pass, and drawn as a full-canvas quad whose shader swaps red
// and blue. gl.finish() makes the time include the work itself.
var WebGLPeerLibrary = {
  $WebGLPeer: {gl: null, texture: null, width: 0, height: 0},

  bench_webgl_open__deps: ['$WebGLPeer'],
  bench_webgl_open: function(width, height) {
    var canvas = document.createElement('canvas');
    canvas.width = width;
    canvas.height = height;
    var gl = canvas.getContext('webgl', {alpha: false, antialias: false, preserveDrawingBuffer: false});
    if (!gl)
      return 0;
    function shader(type, source) {
      var made = gl.createShader(type);
      gl.shaderSource(made, source);
      gl.compileShader(made);
      return made;
    }
    var program = gl.createProgram();
    gl.attachShader(program, shader(gl.VERTEX_SHADER,
      'attribute vec2 p; varying vec2 uv;' +
      'void main() { uv = vec2(p.x * 0.5 + 0.5, 0.5 - p.y * 0.5); gl_Position = vec4(p, 0.0, 1.0); }'));
    gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
      'precision mediump float; uniform sampler2D frame; varying vec2 uv;' +
      'void main() { gl_FragColor = vec4(texture2D(frame, uv).bgr, 1.0); }'));
    gl.linkProgram(program);
    gl.useProgram(program);
    gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
    gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
    var position = gl.getAttribLocation(program, 'p');
    gl.enableVertexAttribArray(position);
    gl.vertexAttribPointer(position, 2, gl.FLOAT, false, 0, 0);
    var texture = gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, width, height, 0, gl.RGBA, gl.UNSIGNED_BYTE, null);
    gl.viewport(0, 0, width, height);
    WebGLPeer.gl = gl;
    WebGLPeer.width = width;
    WebGLPeer.height = height;
    return 1;
  },

  bench_webgl_show__deps: ['$WebGLPeer'],
  bench_webgl_show: function(frame) {
    var gl = WebGLPeer.gl;
    var bytes = HEAPU8.subarray(frame, frame + WebGLPeer.width * WebGLPeer.height * 4);
    gl.texSubImage2D(gl.TEXTURE_2D, 0, 0, 0, WebGLPeer.width, WebGLPeer.height, gl.RGBA, gl.UNSIGNED_BYTE, bytes);
    gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
    gl.finish();
  },

  bench_webgl_close__deps: ['$WebGLPeer'],
  bench_webgl_close: function() {
    var lose = WebGLPeer.gl && WebGLPeer.gl.getExtension('WEBGL_lose_context');
    if (lose)
      lose.loseContext();
    WebGLPeer.gl = null;
  },
};

mergeInto(LibraryManager.library, WebGLPeerLibrary);
