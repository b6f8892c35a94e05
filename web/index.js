// The start page: only the service worker, which keeps the site for use
// without a network (viewer/offline.js).
import { keepForOffline } from './viewer/offline.js';

keepForOffline();
