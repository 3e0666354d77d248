// The emulation's and GLUT's own entry points under the names the layer calls
// them by past its wraps (__real_NAME). Each looks its target up when called,
// since the emulation replaces some of them once the GL context exists.
mergeInto(LibraryManager.library, {
  __real_glEnable__deps: ['glEnable'],
  __real_glEnable: function(cap) { _glEnable(cap); },
  __real_glDisable__deps: ['glDisable'],
  __real_glDisable: function(cap) { _glDisable(cap); },
  __real_glMaterialfv__deps: ['glMaterialfv'],
  __real_glMaterialfv: function(face, pname, params) { _glMaterialfv(face, pname, params); },
  __real_glLightfv__deps: ['glLightfv'],
  __real_glLightfv: function(light, pname, params) { _glLightfv(light, pname, params); },
  __real_glClear__deps: ['glClear'],
  __real_glClear: function(mask) { _glClear(mask); },
  __real_glViewport__deps: ['glViewport'],
  __real_glViewport: function(x, y, width, height) { _glViewport(x, y, width, height); },
  __real_glutSwapBuffers__deps: ['glutSwapBuffers'],
  __real_glutSwapBuffers: function() { _glutSwapBuffers(); },
  __real_glutKeyboardFunc__deps: ['glutKeyboardFunc'],
  __real_glutKeyboardFunc: function(procedure) { _glutKeyboardFunc(procedure); },
  __real_glutCreateWindow__deps: ['glutCreateWindow'],
  __real_glutCreateWindow: function(title) { return _glutCreateWindow(title); },
});
