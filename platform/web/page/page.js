// The page around a program: its console output, its exit status (also as
// the body's data-exit-status), and the files it wrote to the in-memory file
// system (logs, frame captures), listed with a download link each.
(function() {
  function element(id) {
    return document.getElementById(id);
  }

  var assets = {};  // the packed files, present before the program starts
  var links = [];
  var savedFrames = 0;

  function show(text) {
    element('output').append(text + '\n');  // a text node each: no rewriting of what is shown
  }

  function writtenFiles() {
    return FS.readdir('.').filter(function(name) {
      return !assets[name] && FS.isFile(FS.stat(name).mode);
    });
  }

  function listFiles() {
    var list = element('files');
    links.forEach(URL.revokeObjectURL);
    links = [];
    list.textContent = '';
    writtenFiles().forEach(function(name) {
      var data = FS.readFile(name);
      var entry = document.createElement('div');
      entry.className = 'file';
      var link = document.createElement('a');
      link.href = URL.createObjectURL(new Blob([data], {type: 'application/octet-stream'}));
      link.download = name;
      link.textContent = name + ' (' + data.length + ' bytes)';
      links.push(link.href);
      entry.appendChild(link);
      if (/\.(log|txt)$/.test(name)) {
        var listing = document.createElement('pre');
        listing.className = 'listing';
        listing.textContent = new TextDecoder('latin1').decode(data);  // the engine writes Latin-1
        entry.appendChild(listing);
      }
      list.appendChild(entry);
    });
    return list;
  }

  // Writes the frame on screen to a TGA file and offers it for download.
  function saveFrame() {
    var name = 'fotograma' + (++savedFrames) + '.tga';
    var address = _malloc(name.length + 1);
    for (var i = 0; i < name.length; ++i)
      HEAPU8[address + i] = name.charCodeAt(i);
    HEAPU8[address + name.length] = 0;
    var saved = Module['_pelk_web_save_frame'](address);
    _free(address);
    if (!saved)
      return;
    var link = listFiles().querySelector('a[download="' + name + '"]');
    if (link)
      link.click();
  }

  function finish(status) {
    element('status').textContent = 'Terminado (estado ' + status + ')';
    document.body.dataset.exitStatus = String(status);
    element('save-frame').hidden = true;
    listFiles();
    if (window.parent !== window)
      window.parent.postMessage({exitStatus: status}, '*');
  }

  Module['canvas'] = element('canvas');
  Module['print'] = function(text) {
    console.log(text);
    show(text);
  };
  Module['printErr'] = function(text) {
    console.error(text);
    show(text);
  };
  Module['onRuntimeInitialized'] = function() {
    FS.readdir('.').forEach(function(name) { assets[name] = true; });
    element('status').textContent = 'En marcha';
    if (Module['_pelk_web_save_frame']) {
      element('save-frame').hidden = false;
      element('save-frame').onclick = saveFrame;
    }
  };
  // A main that yielded returns after the runtime's call to it did: end the
  // program with its status then, as a main that never yielded ends.
  Module['postRun'] = [function() {
    if (!Asyncify.currData)
      return;
    Asyncify.whenDone().then(function(status) {
      try {
        exit(status);
      } catch (e) {
        if (!(e instanceof ExitStatus))
          throw e;
      }
    });
  }];
  Module['onExit'] = finish;
  Module['onAbort'] = function(what) {
    element('status').textContent = 'Error: ' + what;
    document.body.dataset.exitStatus = 'abort';
  };
})();
